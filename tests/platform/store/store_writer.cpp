// Child process of the kill tests: store_writer <file> <trial> [reward]
// Writes keys in a loop until killed, printing each write's number only after its sets returned,
// so every number on stdout is a write the store has committed. With "reward", each write is a
// level's pay (gold, XP, wings) made as one change, with pauses between its parts so that kills
// land inside it.

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/store/player_store.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "reward")) {
    std::fprintf(stderr, "usage: store_writer <file> <trial> [reward]\n");
    return 2;
  }
  // stdout carries the reports; keep log lines out of it.
  spdlog::set_default_logger(spdlog::stderr_logger_st("store_writer"));
  const std::string trial = argv[2];
  auto store = sky::PlayerStore::Open(argv[1]);
  if (argc == 4) {
    const std::string prefix = "trial " + trial + " ";
    for (int i = 0;; ++i) {
      {
        const sky::StoreChange reward(store.get());
        store->SetInt(prefix + "Gold", store->GetInt(prefix + "Gold") + 100);
        usleep(200);
        store->SetInt(prefix + "XP", store->GetInt(prefix + "XP") + 20);
        usleep(200);
        store->SetInt(prefix + "Wing", store->GetInt(prefix + "Wing") + 1);
      }
      const std::string report = std::to_string(i) + "\n";
      if (write(STDOUT_FILENO, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 1;
    }
  }
  for (int i = 0;; ++i) {
    store->SetInt("trial " + trial + " write " + std::to_string(i), i * 31 + std::stoi(trial));
    store->SetFloat("trial " + trial + " latest", static_cast<float>(i));
    // Flush now and then, as scene loads do, so kills also land inside checkpoints.
    if (i % 64 == 63) store->Flush();
    const std::string report = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 1;
  }
}
