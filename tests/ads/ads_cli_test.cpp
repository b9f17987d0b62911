// The analytics log from the command line: after a headless demo, `skyfarer --events` lists the
// demo's events in the order they happened with a count per name, and `--events-jsonl` exports
// the same log as JSON Lines. With `--ads none` every ad fails and the demo still completes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout only: the logs go to stderr
};

class AdsCli : public ::testing::Test {
protected:
  AdsCli()
      : dir(std::filesystem::temp_directory_path() / ("skyfarer-ads-cli-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~AdsCli() override { std::filesystem::remove_all(dir); }

  // The game with a throwaway data and configuration folder.
  RunResult Game(const std::string& arguments) {
    const std::string command = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' " + SKYFARER_BINARY +
                                " --data-dir '" + (dir / "data").string() + "' " + arguments + " 2>/dev/null";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }
  std::filesystem::path dir;
};

std::vector<std::string> Names(const std::string& listing) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < listing.size()) {
    const std::size_t end = listing.find('\n', at);
    const std::string line = listing.substr(at, end - at);
    at = end == std::string::npos ? listing.size() : end + 1;
    const std::size_t tab = line.rfind('\t');
    if (line.rfind("events: ", 0) == 0) break;
    if (tab != std::string::npos) names.push_back(line.substr(tab + 1));
  }
  return names;
}

TEST_F(AdsCli, EventsListsTheDemosEventsInOrderWithACountPerNameAndExportsThemAsJsonLines) {
  ASSERT_EQ(Game("--headless --mute --demo").exitCode, 0);
  const RunResult listing = Game("--events");
  ASSERT_EQ(listing.exitCode, 0);
  EXPECT_EQ(Names(listing.output),
            (std::vector<std::string>{"Lvl1_started", "Obj_continue_button", "Lvl1_completed"}))
      << listing.output;
  EXPECT_NE(listing.output.find("events: 3\n1\tLvl1_completed\n"), std::string::npos) << listing.output;

  const auto file = dir / "events.jsonl";
  ASSERT_EQ(Game("--events-jsonl '" + file.string() + "'").exitCode, 0);
  std::ifstream in(file);
  std::vector<std::string> exported;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_TRUE(event.at("time").is_string());
    EXPECT_TRUE(event.at("run_seconds").is_number());
    exported.push_back(event.at("name").get<std::string>());
  }
  EXPECT_EQ(exported, Names(listing.output));

  // A second run adds to the log.
  ASSERT_EQ(Game("--headless --mute --demo").exitCode, 0);
  EXPECT_EQ(Names(Game("--events").output).size(), 6u);
}

TEST_F(AdsCli, WithNoAdNetworkEveryAdIsDeclinedAndTheDemoStillCompletes) {
  const RunResult run = Game("--headless --mute --demo --ads none");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("demo result: completed stars=5"), std::string::npos) << run.output;
}

TEST_F(AdsCli, AnEmptyLogListsNothing) {
  const RunResult listing = Game("--events");
  EXPECT_EQ(listing.exitCode, 0);
  EXPECT_EQ(listing.output, "events: 0\n");
}

}  // namespace
