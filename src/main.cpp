// skyfarer: the game's executable. Parses the command line and hands over to the app.

#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "content/scenes.h"
#include "platform/app/app.h"
#include "platform/app/printable.h"
#include "platform/ui/ui_fonts.h"

namespace {

// CLI11's number checks let "nan" and "inf" through (every comparison with NaN is false).
const CLI::Validator kFinitePositive(
    [](std::string& text) -> std::string {
      // std::stod throws when the text starts with no number, as "abc", and when the value does
      // not fit a double, as "1e999". Both cases end at the message below.
      try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "5s" parses as 5 with used == 1 of 2
        // characters; comparing with the full size rejects such leftovers.
        if (used == text.size() && std::isfinite(value) && value > 0) return "";
      } catch (const std::exception&) {
      }
      return "expected a finite number above 0, got '" + sky::Printable(text) + "'";
    },
    "FLOAT:POSITIVE");

// "SECONDS:FILE"
bool ParseScreenshot(const std::string& text, sky::ScreenshotRequest& request) {
  // The first colon splits the text, so the file name may hold more of them: "2.5:out/a:b.png"
  // gives 2.5 seconds and "out/a:b.png".
  const auto colon = text.find(':');
  // Both halves must be there: ":a.png" and "5:" fail here.
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  try {
    std::size_t used = 0;
    request.seconds = std::stod(text.substr(0, colon), &used);
    // The number has to reach right up to the colon: in "2s:a.png" stod uses 1 character but the
    // colon is at 2. Zero is allowed. NaN needs the isfinite test, since NaN < 0 is false. By now
    // request.seconds is already written, so a caller must discard the request when this returns
    // false.
    if (used != colon || !std::isfinite(request.seconds) || request.seconds < 0) return false;
  } catch (const std::exception&) {
    return false;
  }
  request.file = text.substr(colon + 1);
  return true;
}

}  // namespace

// Runs in a fixed order: logger, option declarations, parsing, then the plain local values are
// turned into AppOptions, and the app is built last. A command line that fails to parse returns
// before fonts or app are touched.
int main(int argc, char** argv) {
  // Logs go to stderr so that stdout carries only the program's answers (status line, dumps).
  sky::InstallPrintableLogger("skyfarer");
  spdlog::set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");

  sky::AppOptions options;
  CLI::App cli{"Skyfarer: an arcade flight game"};
  cli.set_version_flag("--version", std::string("skyfarer ") + SKYFARER_VERSION);
  bool headless = false;
  bool offscreen = false;
  double seconds = 0.0;
  int memoryMb = 0;
  // Kept as raw text while parsing; the SECONDS:FILE form is checked afterwards, once per entry
  // and in the order typed.
  std::vector<std::string> screenshots;
  cli.add_flag("--headless", headless,
               "No window, no sound; a virtual clock runs frames as fast as possible");
  cli.add_flag("--offscreen", offscreen, "Render without a display (for screenshots)");
  cli.add_option("--data-dir", options.dataDir, "Player data folder (default $XDG_DATA_HOME/skyfarer)");
  cli.add_option("--memory-mb", memoryMb, "Pretend the device has this much memory (picks the quality tier)")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--offline", options.offline, "Report no network connection");
  cli.add_option("--reachability", options.reachability, "Probe HOST:PORT for connectivity (TCP connect)");
  cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
      ->check(kFinitePositive);
  cli.add_option("--scene", options.scene,
                 "Start in this scene (MainMenu, GamePlay) instead of the start-up scene");
  cli.add_flag("--dump-save", options.dumpSave, "Print every stored key, type and value, then exit");
  cli.add_option("--screenshot", screenshots,
                 "SECONDS:FILE: write a PNG screenshot at that game time (repeatable)");
  cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(160, 16384));
  cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(120, 16384));
  cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
  cli.add_flag("--mute", options.mute, "No sound");
  cli.add_flag("--demo", options.demo, "Fly the demo without a player and print the result");
  std::string adNetwork = "local";
  std::string consent = "required";
  cli.add_option("--ads", adNetwork, "Ad network: local (house ads) or none (every ad load fails)")
      ->check(CLI::IsMember({"local", "none"}));
  cli.add_flag("--test-ads", options.testAds,
               "Use the ad network's test units instead of the configured ones");
  cli.add_option("--consent", consent, "Whether this region requires ad consent: required or not-required")
      ->check(CLI::IsMember({"required", "not-required"}));
  cli.add_flag("--events", options.printEvents,
               "Print the analytics event log and a count per event, then exit");
  cli.add_option("--events-jsonl", options.exportEvents,
                 "Write the analytics event log to FILE as JSON Lines, then exit");
  try {
    cli.parse(argc, argv);
    // Thrown inside the try block, so a clash of modes is reported and ends the program just as a
    // bad option value does.
    if (headless && offscreen) throw CLI::ValidationError("--headless and --offscreen", "pick one mode");
    for (const std::string& text : screenshots) {
      sky::ScreenshotRequest request;
      if (!ParseScreenshot(text, request)) {
        throw CLI::ValidationError("--screenshot",
                                   "expected SECONDS:FILE with SECONDS a finite number of at least 0, got '" +
                                       sky::Printable(text) + "'");
      }
      options.screenshots.push_back(request);
    }
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help and --version as parse errors with exit code 0; cli.exit prints their
    // text and returns that code.
    if (error.get_exit_code() == 0) return cli.exit(error);  // --help, --version
    // The message quotes what was typed; escape it like every other outside text.
    std::fprintf(stderr, "%s\nRun with --help for more information.\n", sky::Printable(error.what()).c_str());
    return error.get_exit_code();
  }
  // At most one of the two flags is set here, because both together were refused above.
  options.mode = headless    ? sky::AppMode::Headless
                 : offscreen ? sky::AppMode::Offscreen
                             : sky::AppMode::Windowed;
  // Zero means the option was not given, for the seconds and the memory alike: their checks refuse
  // 0 on the command line, so an absent option leaves the default in AppOptions untouched.
  if (seconds > 0.0) options.seconds = seconds;
  if (memoryMb > 0) options.memoryMb = memoryMb;
  // IsMember has already limited both words to two spellings, so one comparison settles each
  // choice.
  options.noAds = adNetwork == "none";
  options.consentRequired = consent == "required";

  // Every mode that plays lays out text, and the fonts take a while to bake: start now.
  if (!options.dumpSave && !options.printEvents && options.exportEvents.empty()) sky::UiFonts::BuildAhead();
  sky::App app(options, sky::GameSetup{.registerScenes = sky::RegisterScenes,
                                       .afterFirstScene = sky::StartDemoIfAsked});
  // The app's result becomes the exit code of the process.
  return app.Run();
}
