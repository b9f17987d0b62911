// libFuzzer target for the player store's recovery of whatever file it finds: the input becomes
// "player.db" (and, after a 4-byte length of the main file, its "-wal" log) in a scratch folder,
// and the store opens it, reads everything, writes and flushes. Any input must end in a working
// store (fresh or recovered) or a StoreError: a crash, an abort or a leak is a finding.
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/player_store.h"

namespace {

std::filesystem::path scratch;

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

// A seed in the input's own form: a healthy store with a few values, flushed, then as written
// by a game killed mid-session (values still in the log).
void WriteSeeds(const std::filesystem::path& folder) {
  for (const bool withLog : {false, true}) {
    std::filesystem::remove_all(scratch);
    const std::filesystem::path file = scratch / "player.db";
    {
      auto store = sky::PlayerStore::Open(file);
      store->SetInt("Gold", 300);
      store->SetFloat("NextRewardTime", 12.5f);
      store->SetString("Username", "Ada");
      if (withLog) {
        // Keep the log: copy the files while the store is still open.
        store->SetInt("XP", 20);
        std::filesystem::copy_file(file, scratch / "kept.db");
        std::filesystem::copy_file(file.string() + "-wal", scratch / "kept.db-wal");
      }
    }
    const auto read = [](const std::filesystem::path& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string main = read(withLog ? scratch / "kept.db" : file);
    const std::string log = withLog ? read(scratch / "kept.db-wal") : "";
    const std::uint32_t mainSize = static_cast<std::uint32_t>(main.size());
    std::ofstream out(folder / (withLog ? "store-with-log" : "store-flushed"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&mainSize), 4);
    out << main << log;
  }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  std::string pattern = (std::filesystem::temp_directory_path() / "skyfarer-store-fuzz-XXXXXX").string();
  scratch = ::mkdtemp(pattern.data());
  // SKY_FUZZ_WRITE_SEEDS=<folder>: write the seed corpus there and stop (scripts/fuzz).
  if (const char* seeds = std::getenv("SKY_FUZZ_WRITE_SEEDS")) {
    WriteSeeds(seeds);
    std::filesystem::remove_all(scratch);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  const std::filesystem::path file = scratch / "player.db";
  std::uint32_t mainSize = 0;
  if (size >= 4) std::memcpy(&mainSize, data, 4);
  const std::size_t rest = size >= 4 ? size - 4 : 0;
  const std::size_t main = std::min<std::size_t>(mainSize, rest);
  WriteFile(file, data + (size - rest), main);
  if (rest > main) WriteFile(file.string() + "-wal", data + (size - rest) + main, rest - main);
  try {
    auto store = sky::PlayerStore::Open(file);
    for (const auto& entry : store->AllEntries()) store->HasKey(entry.key);
    store->SetInt("Gold", store->GetInt("Gold") + 100);
    store->SetString("Username", store->GetString("Username", "Name"));
    store->Flush();
  } catch (const sky::StoreError&) {
  }
  return 0;
}
