// Player data store costs, each against a baseline measured in the same run:
//   set: PlayerStore::SetInt vs. a bare prepared upsert on a raw connection with the store's own
//        table, statement and connection settings (WAL, synchronous=NORMAL, no auto-checkpoint);
//   get: PlayerStore::GetInt vs. a bare prepared SELECT on that connection, which is what reading
//        without the in-memory copy would cost (and, for scale, a plain hash-map lookup), the two
//        timed in turn in rounds;
//   worst set: the 99.9th percentile of 10,000 consecutive SetInt calls, each timed alone, against
//        a budget of 2 ms (a slow set is a dropped frame); the slowest one is printed beside it, but
//        one preemption of the process decides that one.
// Ratios print the min, median and max of their rounds.
// Runs in a temporary folder under $TMPDIR, removed afterwards.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_report.h"
#include "platform/store/player_store.h"
#include "platform/store/sqlite_handles.h"
#include "platform/store/store_file.h"
#include "platform/store/store_schema.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 100;
constexpr int kRounds = 30;
constexpr int kSetsPerRound = 1000;
constexpr int kGets = 1'000'000;
constexpr int kConsecutiveSets = 10'000;

class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "skyfarer-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot create a temp folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "store_bench: %s\n", why.c_str());
    std::exit(1);
  }

private:
  fs::path path_;
};

// The same table and statements as PlayerStore, with none of its code around them.
class BareSqlite {
public:
  explicit BareSqlite(const fs::path& file) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.c_str(), &raw, sky::store_schema::kOpenFlags | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      ScratchFolder::Fail("cannot open " + file.string());
    }
    db_.reset(raw);
    if (sky::Execute(db_.get(), sky::store_schema::kCreateTable) != SQLITE_OK) Fail("create");
    sky::ConfigureStoreConnection(db_.get(), file);
    if (sky::Prepare(db_.get(), sky::store_schema::kUpsert, upsert_) != SQLITE_OK ||
        sky::Prepare(db_.get(), "SELECT type, value FROM entries WHERE key = ?1", select_) != SQLITE_OK) {
      Fail("prepare");
    }
  }

  void SetInt(const std::string& key, int value) {
    sqlite3_stmt* s = upsert_.get();
    if (sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK ||
        sqlite3_bind_int(s, 2, sky::store_schema::kTypeInt) != SQLITE_OK ||
        sqlite3_bind_int(s, 3, value) != SQLITE_OK || sqlite3_step(s) != SQLITE_DONE) {
      Fail("upsert");
    }
    sqlite3_reset(s);
  }

  int GetInt(const std::string& key, int defaultValue) {
    sqlite3_stmt* s = select_.get();
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    int value = defaultValue;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == sky::store_schema::kTypeInt) {
      value = sqlite3_column_int(s, 1);
    }
    sqlite3_reset(s);
    return value;
  }

  void Checkpoint() {
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }

private:
  void Fail(const char* step) { ScratchFolder::Fail(std::string(step) + ": " + sky::ErrorText(db_.get())); }

  sky::SqliteDb db_;
  sky::SqliteStatement upsert_;  // after db_: finalized first
  sky::SqliteStatement select_;
};

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

template <class Work>
Clock::duration Time(Work work) {
  const auto start = Clock::now();
  work();
  return Clock::now() - start;
}

// Mean time of `step(i)` over i = 0 .. count-1.
template <class Step>
double MeanMicroseconds(int count, Step step) {
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) step(i);
  return Microseconds(Clock::now() - start) / count;
}

}  // namespace

int main() {
  ScratchFolder folder;
  BareSqlite bare(folder.Path() / "bare.db");
  auto store = sky::PlayerStore::Open(folder.Path() / "player.db");

  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("Level " + std::to_string(i) + " Best Score");

  // Sets, interleaved round by round (alternating which goes first) so drift in the machine's
  // speed lands on both; each round starts from an empty log on both files. Round 0 warms up.
  Clock::duration bareSets{}, storeSets{};
  std::vector<double> setRatios;
  for (int round = 0; round <= kRounds; ++round) {
    bare.Checkpoint();
    store->Flush();
    const auto runBare = [&] {
      for (int i = 0; i < kSetsPerRound; ++i) bare.SetInt(keys[i % kKeys], round * kSetsPerRound + i);
    };
    const auto runStore = [&] {
      for (int i = 0; i < kSetsPerRound; ++i) store->SetInt(keys[i % kKeys], round * kSetsPerRound + i);
    };
    Clock::duration bareTime, storeTime;
    if (round % 2 == 0) {
      bareTime = Time(runBare);
      storeTime = Time(runStore);
    } else {
      storeTime = Time(runStore);
      bareTime = Time(runBare);
    }
    if (round == 0) continue;
    setRatios.push_back(std::chrono::duration<double>(storeTime) / std::chrono::duration<double>(bareTime));
    bareSets += bareTime;
    storeSets += storeTime;
  }
  const double setCount = double(kRounds) * kSetsPerRound;
  const double bareSetUs = Microseconds(bareSets) / setCount;
  const double storeSetUs = Microseconds(storeSets) / setCount;

  // Gets, over keys that all hold ints.
  std::unordered_map<std::string, int> map;
  for (int i = 0; i < kKeys; ++i) map[keys[i]] = i;
  std::vector<double> bareGets, storeGets;
  const std::vector<double> getRatios = sky::bench::AlternatingRatios(
      kRounds,
      [&] {
        storeGets.push_back(MeanMicroseconds(
            kGets / kRounds, [&](int i) { benchmark::DoNotOptimize(store->GetInt(keys[i % kKeys], -1)); }));
        return storeGets.back();
      },
      [&] {
        bareGets.push_back(MeanMicroseconds(kGets / 10 / kRounds, [&](int i) {
          benchmark::DoNotOptimize(bare.GetInt(keys[i % kKeys], -1));
        }));
        return bareGets.back();
      });
  const double bareGetUs = sky::bench::Median(bareGets);
  const double storeGetUs = sky::bench::Median(storeGets);
  const double mapGetUs =
      MeanMicroseconds(kGets, [&](int i) { benchmark::DoNotOptimize(map.find(keys[i % kKeys])); });

  // Consecutive sets, each timed alone, from an empty log as after a flush point.
  store->Flush();
  std::vector<double> setMs(kConsecutiveSets);
  for (int i = 0; i < kConsecutiveSets; ++i) {
    const auto start = Clock::now();
    store->SetInt(keys[i % kKeys], i);
    setMs[i] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  const double worstMs = *std::max_element(setMs.begin(), setMs.end());
  const double p999Ms = sky::bench::Percentile(setMs, 0.999);

  store = nullptr;

  std::printf("set:  bare upsert %.3f us, PlayerStore::SetInt %.3f us  (%d rounds x %d sets over %d keys)\n",
              bareSetUs, storeSetUs, kRounds, kSetsPerRound, kKeys);
  std::printf("get:  bare prepared SELECT %.3f us, PlayerStore::GetInt %.3f us, std::unordered_map %.3f us\n",
              bareGetUs, storeGetUs, mapGetUs);
  std::printf("%d consecutive sets: median %.3f ms, p99 %.3f ms\n", kConsecutiveSets,
              sky::bench::Median(setMs), sky::bench::Percentile(setMs, 0.99));
  sky::bench::PrintSpread("store_set_ratio rounds", setRatios, 1.0, 3);
  sky::bench::PrintSpread("store_get_ratio rounds", getRatios, 1.0, 3);
  std::printf("store_worst_set_ms: p99.9 %.3f ms, max %.3f ms over %d sets\n", p999Ms, worstMs,
              kConsecutiveSets);
  sky::bench::Target("store_set_ratio", sky::bench::Median(setRatios), 3, "<= 1.5");
  // The in-memory copy is the point of the store's reads: a get must stay far below a SELECT.
  sky::bench::Target("store_get_ratio", sky::bench::Median(getRatios), 3, "<= 0.5");
  sky::bench::Target("store_worst_set_ms", p999Ms, 3, "< 2");
  return 0;
}
