// Runs the game executable itself, each time with a fresh data folder:
//   - `--headless --demo`: its peak resident memory;
//   - `--offscreen --scene GamePlay --seconds 20`: its peak resident memory;
//   - `--offscreen --scene MainMenu`: the time from launch to the line the window host logs when
//     it presents its first frame.
// Other work on a shared machine only slows a run down, so each figure is the median of a few runs.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_report.h"

namespace {

struct RunResult {
  bool ok = false;
  double peakMb = 0.0;
  double firstFrameSeconds = -1.0;  // when `stopAtFirstFrame`
};

// Runs the game with `args` (after a fresh --data-dir), its stderr read line by line.
RunResult RunGame(std::vector<std::string> args, bool stopAtFirstFrame) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("startup_bench." + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  args.insert(args.begin(), {SKYFARER_EXECUTABLE, "--mute", "--data-dir", dataDir.string()});
  int errPipe[2];
  if (::pipe(errPipe) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errPipe[1], STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::close(errPipe[0]);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  ::close(errPipe[1]);
  RunResult result;
  FILE* err = ::fdopen(errPipe[0], "r");
  char line[4096];
  while (err && std::fgets(line, sizeof line, err)) {
    if (stopAtFirstFrame && result.firstFrameSeconds < 0.0 &&
        std::string(line).find("first frame presented") != std::string::npos) {
      result.firstFrameSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ::kill(pid, SIGTERM);
    }
  }
  if (err) std::fclose(err);
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  std::filesystem::remove_all(dataDir);
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (stopAtFirstFrame) result.ok = result.firstFrameSeconds >= 0.0;
  return result;
}

}  // namespace

int main() {
  constexpr int kRuns = 3;
  std::vector<double> headless, gameplay, firstFrame;
  for (int i = 0; i < kRuns; ++i) {
    const RunResult demo = RunGame({"--headless", "--demo"}, false);
    const RunResult menu = RunGame({"--offscreen", "--scene", "MainMenu", "--seconds", "5"}, true);
    if (!demo.ok || !menu.ok) {
      std::fprintf(stderr, "startup_bench: a run of %s failed\n", SKYFARER_EXECUTABLE);
      return 1;
    }
    headless.push_back(demo.peakMb);
    firstFrame.push_back(menu.firstFrameSeconds);
  }
  const RunResult flight = RunGame({"--offscreen", "--scene", "GamePlay", "--seconds", "20"}, false);
  if (!flight.ok) {
    std::fprintf(stderr, "startup_bench: the offscreen gameplay run failed\n");
    return 1;
  }
  gameplay.push_back(flight.peakMb);
  std::printf(
      "headless demo peak %.1f MB, offscreen gameplay (20 s) peak %.1f MB, first menu frame %.0f ms\n",
      sky::bench::Median(headless), sky::bench::Median(gameplay), sky::bench::Median(firstFrame) * 1000.0);
  sky::bench::Target("headless_demo_peak_mb", sky::bench::Median(headless), 1, "<= 60");
  sky::bench::Target("offscreen_gameplay_peak_mb", sky::bench::Median(gameplay), 1, "<= 200");
  sky::bench::Target("first_menu_frame_ms", sky::bench::Median(firstFrame) * 1000.0, 0, "<= 200");
  return 0;
}
