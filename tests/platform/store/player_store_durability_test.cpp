// A committed write survives the game being killed at any moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "faulty_vfs.h"
#include "platform/store/player_store.h"
#include "store_test_support.h"

extern char** environ;

namespace sky {
namespace {

namespace fs = std::filesystem;

// Starts store_writer on `file`, kills it with SIGKILL after `lifetime`, and returns the number
// of the last write it reported as committed (-1 if none).
int RunWriterAndKill(const fs::path& file, int trial, std::chrono::milliseconds lifetime,
                     bool reward = false) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

  std::string writer = STORE_WRITER_PATH;
  std::string fileArg = file.string();
  std::string trialArg = std::to_string(trial);
  std::string rewardArg = "reward";
  char* argv[] = {writer.data(), fileArg.data(), trialArg.data(), reward ? rewardArg.data() : nullptr,
                  nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, writer.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    ADD_FAILURE() << "cannot start " << writer;
    return -1;
  }

  std::this_thread::sleep_for(lifetime);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "store_writer ended by itself (wait status " << status << ")";

  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipeEnds[0]);
  // Only whole lines count: a number cut off mid-write was never reported.
  int last = -1;
  std::istringstream lines(output.substr(0, output.rfind('\n') + 1));
  for (std::string line; std::getline(lines, line);) last = std::stoi(line);
  return last;
}

// Trials per kill test: $SKY_STORE_KILL_TRIALS (the soak script runs a thousand), else 40.
int KillTrials() {
  const char* text = std::getenv("SKY_STORE_KILL_TRIALS");
  const int trials = text ? std::atoi(text) : 0;
  return trials > 0 ? trials : 40;
}

TEST(PlayerStoreDurability, EveryReportedWriteSurvivesSigkill) {
  test::TempFolder folder;
  const fs::path file = folder.Path() / "player.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifetimeMs(5, 60);

  const int trials = KillTrials();
  std::map<int, int> lastReported;  // trial → last committed write number, -1 if none
  for (int trial = 0; trial < trials; ++trial) {
    lastReported[trial] = RunWriterAndKill(file, trial, std::chrono::milliseconds(lifetimeMs(random)));
  }

  test::LogCapture log;
  auto store = PlayerStore::Open(file);
  EXPECT_TRUE(log.Lines(spdlog::level::err).empty()) << "the killed store was taken for corrupt";
  int reportedWrites = 0;
  int lost = 0;
  for (const auto& [trial, last] : lastReported) {
    SCOPED_TRACE("trial " + std::to_string(trial) + ", last reported write " + std::to_string(last));
    for (int i = 0; i <= last; ++i) {
      const std::string key = "trial " + std::to_string(trial) + " write " + std::to_string(i);
      if (store->GetInt(key, -1) != i * 31 + trial) ++lost;
    }
    // The write after the last report may have committed just before the kill.
    const float latest = store->GetFloat("trial " + std::to_string(trial) + " latest", -1.0f);
    if (last >= 0) {
      EXPECT_TRUE(latest == last || latest == last + 1) << "latest " << latest;
    }
    reportedWrites += last + 1;
  }
  EXPECT_EQ(lost, 0);
  ASSERT_GT(reportedWrites, 0) << "no writer got far enough to report a write";
  store = nullptr;

  const auto integrity = test::RawQuery(file, "PRAGMA integrity_check");
  std::printf("store kill: trials=%d reported=%d lost=%d integrity_check=%s\n", trials, reportedWrites, lost,
              integrity.empty() ? "none" : integrity.front().c_str());
  EXPECT_EQ(integrity, std::vector<std::string>{"ok"});
  EXPECT_TRUE(test::FilesStartingWith(folder.Path(), "player.db.corrupt").empty());
}

// Kills aimed inside a level's pay: the file holds every part of a reward or none of it.
TEST(PlayerStoreDurability, AKilledRewardIsSavedWholeOrNotAtAll) {
  test::TempFolder folder;
  const fs::path file = folder.Path() / "player.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifetimeMs(5, 40);

  const int trials = KillTrials();
  std::map<int, int> lastReported;
  for (int trial = 0; trial < trials; ++trial) {
    lastReported[trial] = RunWriterAndKill(file, trial, std::chrono::milliseconds(lifetimeMs(random)), true);
  }

  auto store = PlayerStore::Open(file);
  int lost = 0;
  int halfSaved = 0;
  int rewards = 0;
  for (const auto& [trial, last] : lastReported) {
    const std::string prefix = "trial " + std::to_string(trial) + " ";
    const int gold = store->GetInt(prefix + "Gold");
    const int xp = store->GetInt(prefix + "XP");
    const int wings = store->GetInt(prefix + "Wing");
    if (gold != wings * 100 || xp != wings * 20) ++halfSaved;
    // The reward after the last report may have committed just before the kill.
    if (wings < last + 1) ++lost;
    EXPECT_LE(wings, last + 2) << prefix;
    rewards += wings;
  }
  store = nullptr;
  const auto integrity = test::RawQuery(file, "PRAGMA integrity_check");
  std::printf("reward kill: trials=%d rewards=%d lost=%d half_saved=%d integrity_check=%s\n", trials, rewards,
              lost, halfSaved, integrity.empty() ? "none" : integrity.front().c_str());
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(halfSaved, 0);
  EXPECT_GT(rewards, 0) << "no writer got far enough to pay a reward";
  EXPECT_EQ(integrity, std::vector<std::string>{"ok"});
}

// No set waits for the disk, not even the first one after a flush (which starts the next log), so
// play never stalls on a sync; a flush still syncs, and what it synced reads back.
TEST(PlayerStoreDurability, SetsNeverWaitForTheDiskWhileFlushesSync) {
  test::InstallFaultyVfs();
  test::TempFolder folder;
  const fs::path file = folder.Path() / "player.db";
  auto store = PlayerStore::Open(file);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const int before = test::Syncs();
    store->SetInt("Gold", 100 + round);
    store->SetString("Name", "Ada");
    EXPECT_EQ(test::Syncs(), before);
    store->Flush();
    EXPECT_GT(test::Syncs(), before);
  }
  store.reset();
  EXPECT_EQ(PlayerStore::Open(file)->GetInt("Gold"), 101);
}

}  // namespace
}  // namespace sky
