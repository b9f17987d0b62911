// Child process of the kill test: store_writer <file> <trial>
// Writes keys in a loop until killed, printing each write's number only after its sets returned,
// so every number on stdout is a write the store has committed.

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/store/player_store.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_writer <file> <trial>\n");
    return 2;
  }
  // stdout carries the reports; keep log lines out of it.
  spdlog::set_default_logger(spdlog::stderr_logger_st("store_writer"));
  const std::string trial = argv[2];
  auto store = sky::PlayerStore::Open(argv[1]);
  for (int i = 0;; ++i) {
    store->SetInt("trial " + trial + " write " + std::to_string(i), i * 31 + std::stoi(trial));
    store->SetFloat("trial " + trial + " latest", static_cast<float>(i));
    // Flush now and then, as scene loads do, so kills also land inside checkpoints.
    if (i % 64 == 63) store->Flush();
    const std::string report = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 1;
  }
}
