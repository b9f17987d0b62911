// Runs the real skyfarer executable headless and reads what it prints.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/store/data_folder_lock.h"
#include "platform/store/player_store.h"

namespace {

// Each test starts the game as a separate process through the shell and judges it by its exit code
// and printed text. RunCommand collects both, RunGame puts the binary in front, and the AppCli
// fixture supplies a data folder that is emptied before and after each test. Tests that need a
// save write it with PlayerStore and close it before the game starts. The line beginning "status
// scene=" marks a run that took place, so refusals are checked by its absence.
struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command line.
RunResult RunCommand(const std::string& line) {
  // The brackets make the redirection cover the whole line. Without them, a chain such as "cd … &&
  // rmdir … && game" would redirect only its last command.
  const std::string command = "(" + line + ") 2>&1";
  RunResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  // The exit code is still -1 here, so a shell that could not be started fails a test that expects
  // 0.
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  // Called after the loop has read to the end of the output, so the child is never left blocked on
  // a full pipe.
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not the code itself: on Linux an exit with 3 arrives as 768. A
  // shell ended by a signal has no exit code and yields -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The arguments are parsed by the shell, so callers quote paths themselves and can use
// substitutions such as $(printf …).
RunResult RunGame(const std::string& arguments) {
  return RunCommand(std::string(SKYFARER_BINARY) + " " + arguments);
}

class AppCli : public ::testing::Test {
protected:
  // The process id in the name keeps test processes that run side by side out of each other's
  // folders.
  AppCli()
      : dataDir(std::filesystem::temp_directory_path() / ("skyfarer-cli-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left. The folder is not created
    // here; the test or the game does that.
    std::filesystem::remove_all(dataDir);
  }
  ~AppCli() override { std::filesystem::remove_all(dataDir); }
  std::string Headless(const std::string& more) {
    return "--headless --data-dir '" + dataDir.string() + "' " + more;
  }
  std::filesystem::path dataDir;
};

// Scene names are matched without regard to case, as "Gameplay" loads "GamePlay", and the status
// line gives the scene's own spelling. Five seconds at 60 frames a second make the 300 frames.
TEST_F(AppCli, StartsInTheNamedSceneAndReportsIt) {
  struct Case {
    const char* asked;
    const char* loaded;
  };
  for (const Case& c :
       {Case{"MainMenu", "MainMenu"}, Case{"GamePlay", "GamePlay"}, Case{"Gameplay", "GamePlay"}}) {
    SCOPED_TRACE(c.asked);
    const RunResult run = RunGame(Headless(std::string("--scene ") + c.asked + " --seconds 5"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("status scene=") + c.loaded + " frames=300 game_seconds=5.000"),
              std::string::npos)
        << run.output;
  }
  const RunResult unknown = RunGame(Headless("--scene Nowhere --seconds 1"));
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_NE(unknown.output.find("no scene named 'Nowhere'"), std::string::npos) << unknown.output;
}

TEST_F(AppCli, SplashOpensTheProfilePanelOnTheVirtualClockInWellUnderASecond) {
  struct Case {
    const char* flags;
    const char* opensAt;
  };
  // The panel opens at 25 s normally and at 8 s offline, so a run of 30 virtual seconds covers
  // both.
  for (const Case& c : {Case{"", "25.0"}, Case{"--offline", "8.0"}}) {
    SCOPED_TRACE(c.opensAt);
    const RunResult run = RunGame(Headless(std::string(c.flags) + " --seconds 30"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("profile panel open at ") + c.opensAt + " s"), std::string::npos)
        << run.output;
    std::smatch status;
    // Must stop the test on failure, because the capture group read below exists only after a
    // match.
    ASSERT_TRUE(std::regex_search(
        run.output, status,
        std::regex(R"(status scene=Splash frames=\d+ game_seconds=30\.000 real_seconds=([0-9.]+))")))
        << run.output;
    EXPECT_LT(std::stod(status[1]), 1.0) << "30 s of virtual time take well under a second";
  }
}

TEST_F(AppCli, DumpSavePrintsEveryStoredKeyWithItsType) {
  {
    // The inner block destroys the store, so the file is closed before the game process opens it.
    auto store = sky::PlayerStore::Open(dataDir / "player.db");
    store->SetInt("Gold", 250);
    store->SetFloat("NextRewardTime", 12.5f);
    store->SetString("Username", "Ada Wing");
  }
  const RunResult run = RunGame("--dump-save --data-dir '" + dataDir.string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // One line for each key, with name, type and value separated by tabs.
  EXPECT_NE(run.output.find("Gold\tint\t250\n"), std::string::npos) << run.output;
  // 12.5 has an exact binary form, so the float prints without stray digits.
  EXPECT_NE(run.output.find("NextRewardTime\tfloat\t12.5\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Username\tstring\tAda Wing\n"), std::string::npos) << run.output;
}

// "nan" and "inf" are words that standard number parsing accepts, and 1e400 is beyond the range of
// a double (about 1.8e308), so a check that the text parses as a number is not enough.
TEST_F(AppCli, BadFlagsAreRefusedWithAMessage) {
  for (const char* flags : {"--seconds -3", "--seconds nan", "--seconds inf", "--seconds 1e400",
                            "--screenshot nonsense", "--screenshot nan:shot.png", "--screenshot inf:shot.png",
                            "--screenshot -inf:shot.png", "--reachability nohost", "--bogus"}) {
    SCOPED_TRACE(flags);
    // The rest of the command line is valid, which leaves the flag under test as the reason for
    // the refusal.
    const RunResult run = RunGame(Headless(flags));
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("status scene="), std::string::npos) << "nothing ran";
  }
}

TEST_F(AppCli, OutsideTextReachesTheTerminalWithItsControlCharactersEscaped) {
  {
    auto store = sky::PlayerStore::Open(dataDir / "player.db");
    store->SetString("Username", "Ada\x1b[2J\tWing\n");
  }
  const RunResult save = RunGame("--dump-save --data-dir '" + dataDir.string() + "'");
  // The tabs between the columns are real, but the tab and newline inside the value come out as a
  // backslash and a letter. A stored name therefore cannot break the line or the columns.
  EXPECT_NE(save.output.find("Username\tstring\tAda\\x1b[2J\\tWing\\n\n"), std::string::npos) << save.output;

  // A scene name and an unknown flag typed with an escape sequence, quoted back in the errors.
  for (const char* flags : {"--scene \"$(printf 'Main\\033[2J')\"", "\"$(printf -- '--bogus\\033[2J')\""}) {
    SCOPED_TRACE(flags);
    // The shell runs printf first, and its octal \033 becomes a real escape byte, so the game
    // receives the byte and not its spelling.
    const RunResult run = RunGame(Headless(flags));
    EXPECT_NE(run.exitCode, 0) << run.output;
    // The raw byte must be gone, and the next check makes sure that it was escaped and not just
    // dropped.
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\\x1b[2J"), std::string::npos) << run.output;
  }
}

TEST_F(AppCli, ADeletedCurrentFolderDoesNotStopTheGame) {
  const std::filesystem::path gone = dataDir / "gone";
  std::filesystem::create_directories(gone);
  // The shell steps into the folder and removes it, so the game starts with a current folder that
  // no longer exists. No --data-dir is given and HOME is unset, so the save location has to come
  // from XDG_DATA_HOME.
  const RunResult run = RunCommand("cd '" + gone.string() + "' && rmdir '" + gone.string() +
                                   "' && env -u HOME XDG_DATA_HOME='" + dataDir.string() + "' " +
                                   SKYFARER_BINARY + " --headless --seconds 1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("status scene="), std::string::npos) << run.output;
  // The default location adds "skyfarer" to XDG_DATA_HOME, whereas --data-dir is used as it
  // stands.
  EXPECT_TRUE(std::filesystem::exists(dataDir / "skyfarer" / "player.db"));
}

TEST_F(AppCli, ASecondGameOnTheSameSaveIsRefusedAndTakesNothing) {
  {
    auto store = sky::PlayerStore::Open(dataDir / "player.db");
    store->SetInt("Gold", 600);
  }
  // The test process holds the lock itself, which is why the message below must name its own
  // process id.
  sky::DataFolderLockResult first = sky::DataFolderLock::Acquire(dataDir);  // the running game
  ASSERT_EQ(first.outcome, sky::DataFolderLock::Outcome::Locked);
  const RunResult second = RunGame(Headless("--demo --offline"));
  // The exact code is checked, so a failure for some other cause does not pass as this refusal.
  EXPECT_EQ(second.exitCode, 3) << second.output;
  EXPECT_NE(second.output.find("Skyfarer is already running with the player data in " + dataDir.string() +
                               " (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("status scene="), std::string::npos) << "nothing ran";

  // Elsewhere it runs; and once the first game is gone, here too, with the value intact.
  const RunResult elsewhere =
      RunGame("--headless --seconds 1 --data-dir '" + (dataDir / "other").string() + "'");
  // The lock covers one folder and not the whole machine: even a folder inside the locked one can
  // be used.
  EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
  // Destroying the lock object releases the folder, as the end of the first game would.
  first.lock.reset();
  const RunResult save = RunGame("--dump-save --data-dir '" + dataDir.string() + "'");
  // Still 600, so the refused demo left the save as it was.
  EXPECT_NE(save.output.find("Gold\tint\t600\n"), std::string::npos) << save.output;
}

TEST_F(AppCli, AnUnusableDataFolderIsNamedWithItsCauseAndTheGamePlaysWithoutSaving) {
  std::filesystem::create_directories(dataDir);
  // The temporary stream closes at the end of the statement, so the plain file is on disk before
  // the game runs. A folder cannot be made beneath it.
  std::ofstream(dataDir / "file") << "in the way";
  const std::string folder = (dataDir / "file" / "skyfarer").string();
  const RunResult run = RunGame("--headless --seconds 1 --data-dir '" + folder + "'");
  // A save that cannot be written is reported but is no reason to stop, so the exit code stays 0.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Progress cannot be saved: " + folder + ": a file is in the way of the folder"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("status scene="), std::string::npos) << run.output;
}

TEST_F(AppCli, DemoWalksFromTheSplashThroughTheMenuAndFliesTheFirstLevel) {
  // No --seconds is given: the demo ends by itself once the level has a result.
  const RunResult run = RunGame(Headless("--demo --offline"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("demo result: completed stars=5"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("status scene=GamePlay"), std::string::npos) << run.output;
  // The first level pays 100 gold, 20 XP and a wing, and the store kept them.
  const RunResult save = RunGame("--dump-save --data-dir '" + dataDir.string() + "'");
  // Read by a second process, so these values must have reached the disk and not just the first
  // game's memory.
  EXPECT_NE(save.output.find("Gold\tint\t100\n"), std::string::npos) << save.output;
  EXPECT_NE(save.output.find("XP\tint\t20\n"), std::string::npos) << save.output;
  EXPECT_NE(save.output.find("Wing\tint\t1\n"), std::string::npos) << save.output;
}

}  // namespace
