/*
 * Turns the parsed options into one run and its exit code. Run first branches to the two
 * print-and-exit jobs, which read their databases without building a runtime. Otherwise it takes
 * the data folder, opens the store, hands the services to the Runtime, installs the hosts,
 * registers and loads the first scene, then loops over frames until something asks it to stop. The
 * store is shared by the scene-load and pause listeners, the loop and the final flush. Declaration
 * order in Run matters, because its locals are destroyed in reverse: hosts first, then the outside
 * services, the runtime, and the objects the runtime points to.
 */
#include "platform/app/app.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/app/device_info.h"
#include "platform/app/host_stack.h"
#include "platform/app/printable.h"
#include "platform/app/window_host.h"
#include "platform/input/device_input.h"
#include "platform/scene/runtime.h"
#include "platform/services/outside_services.h"
#include "platform/services/reachability.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/player_store.h"

namespace sky {
namespace {

// Written by the signal handler and polled once per pass of the frame loop, so a signal lets the
// current frame finish and the final save still happens.
std::atomic<bool> stopSignalled{false};

// Does nothing but set the flag: logging, allocating or flushing the store is not allowed inside a
// signal handler.
void OnStopSignal(int) { stopSignalled = true; }

// Virtual clock step for each headless frame, whatever the frame really took: 60 frames move the
// clock on by one second.
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

}  // namespace

// Both times keep three decimals, so half a second prints as 0.500.
std::string StatusLine(const std::string& scene, long long frames, double gameSeconds, double realSeconds) {
  return fmt::format("status scene={} frames={} game_seconds={:.3f} real_seconds={:.3f}", scene, frames,
                     gameSeconds, realSeconds);
}

App::App(AppOptions options, GameSetup setup) : options_(std::move(options)), setup_(std::move(setup)) {}
App::~App() = default;

// Prints one line per entry as key, type and value separated by tabs. The lines go to stdout while
// an open failure goes to the log, so the output can be piped.
int App::DumpSave() {
  const auto dir = options_.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options_.dataDir);
  std::unique_ptr<PlayerStore> store;
  try {
    store = PlayerStore::Open(dir / "player.db");
  } catch (const StoreError& error) {
    spdlog::error("{}", error.what());
    return 1;
  }
  for (const PlayerStore::Entry& entry : store->AllEntries()) {
    const char* type = entry.type == PlayerStore::ValueType::Int     ? "int"
                       : entry.type == PlayerStore::ValueType::Float ? "float"
                                                                     : "string";
    // Escaped, so a stored value can neither break the tab-separated lines nor drive the terminal.
    std::printf("%s\t%s\t%s\n", Printable(entry.key).c_str(), type, Printable(entry.valueText).c_str());
  }
  return 0;
}

// Serves both event options, which may be given together. The file is written first, and if that
// fails nothing is printed and the result is 1.
int App::PrintEvents() {
  const auto dir = options_.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options_.dataDir);
  std::vector<LoggedEvent> events;
  try {
    events = Analytics::ReadLog(dir / "events.db");
  } catch (const std::exception& error) {
    spdlog::error("{}", error.what());
    return 1;
  }
  // Names are escaped like every other outside text before they reach the terminal or the file.
  for (LoggedEvent& event : events) event.name = Printable(event.name);
  if (!options_.exportEvents.empty()) {
    std::ofstream out(options_.exportEvents, std::ios::trunc);
    Analytics::WriteJsonLines(events, out);
    // The stream buffers its output, so a full disk may only show up on flushing; the check below
    // has to come after it.
    out.flush();
    if (!out) {
      spdlog::error("--events-jsonl: cannot write {}", options_.exportEvents);
      return 1;
    }
  }
  if (options_.printEvents) {
    std::ostringstream text;
    Analytics::PrintLog(events, text);
    std::fputs(text.str().c_str(), stdout);
  }
  return 0;
}

// Exit codes: 0 after a finished run, 1 when a print job or the window host fails, 2 for a bad
// --reachability or --scene value, 3 when another game holds the data folder.
int App::Run() {
  if (options_.dumpSave) return DumpSave();
  if (options_.printEvents || !options_.exportEvents.empty()) return PrintEvents();

  // Player data first. One game per folder; a folder that cannot be used still lets the player
  // fly, without saving, and the game says so on screen.
  const auto dataDir = options_.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options_.dataDir);
  DataFolderLockResult folder = DataFolderLock::Acquire(dataDir);
  if (folder.outcome == DataFolderLock::Outcome::HeldByAnother) {
    // The process number is left out of the message when the lock result has none above zero.
    const std::string holder = folder.holderPid > 0 ? fmt::format(" (process {})", folder.holderPid) : "";
    const std::string message = fmt::format(
        "Skyfarer is already running with the player data in {}{}. Close that game first, or start "
        "this one with --data-dir and another folder.",
        dataDir.string(), holder);
    spdlog::error("{}", message);
    if (options_.mode == AppMode::Windowed) ShowDesktopMessage("Skyfarer is already running", message);
    return 3;
  }
  std::unique_ptr<PlayerStore> store;
  std::string notSaving;
  if (folder.outcome == DataFolderLock::Outcome::Unusable) {
    notSaving = fmt::format("{}: {}", dataDir.string(), folder.cause);
  } else {
    try {
      store = PlayerStore::Open(dataDir / "player.db");
    } catch (const StoreError& error) {
      notSaving = error.what();
    }
  }
  // From here on store is never null, which the listeners, the loop and the shutdown code rely on
  // when they use it unchecked.
  if (!store) {
    spdlog::error("Progress cannot be saved: {}; playing without saving", notSaving);
    store = PlayerStore::OpenWithoutFile(notSaving);
  }

  Reachability::Config reachabilityConfig;
  if (options_.offline) {
    reachabilityConfig.mode = Reachability::Mode::Offline;
  } else if (!options_.reachability.empty()) {
    std::string error;
    if (!Reachability::ParseHostPort(options_.reachability, reachabilityConfig, error)) {
      spdlog::error("--reachability: {}", error);
      return 2;
    }
  }
  Reachability reachability(reachabilityConfig);
  DeviceInput deviceInput;

  // Headless runs on a virtual clock, as fast as the CPU allows; a window runs on the steady clock.
  VirtualClock virtualClock;
  SteadyClock steadyClock;
  const bool headless = options_.mode == AppMode::Headless;
  // The cast gives both branches the common base type, so the conditional yields a reference to
  // one of the two clocks above.
  ClockSource& clock = headless ? static_cast<ClockSource&>(virtualClock) : steadyClock;
  Runtime runtime(clock);
  // The runtime is given plain pointers, so these three objects are declared before it and outlive
  // it.
  runtime.SetService<PlayerStore>(store.get());
  runtime.SetService<Reachability>(&reachability);
  runtime.SetService<DeviceInput>(&deviceInput);
  EngineSettings& settings = runtime.Settings();
  settings.deviceMemoryMb = options_.memoryMb.value_or(SystemMemoryMb());
  settings.screenWidth = options_.width;
  settings.screenHeight = options_.height;
  settings.fullScreen = options_.fullscreen;
  // The ad network, consent and the analytics log (kept beside the player data).
  OutsideServices services(
      runtime,
      {.ads = {.failEveryLoad = options_.noAds},
       .consent = {.region = options_.consentRequired ? ConsentRegion::Required : ConsentRegion::NotRequired,
                   .choiceFile = ConsentService::DefaultChoiceFile()},
       .analytics = {.logFile = folder.outcome == DataFolderLock::Outcome::Unusable
                                    ? std::filesystem::path()
                                    : dataDir / "events.db"}});

  // Windowed and offscreen hosts plug in here.
  std::unique_ptr<HostStack> hosts = HostStack::Install(runtime, options_);
  if (!hosts) return 1;

  // Filled in before registerScenes, which receives options_ and so sees the final path.
  if (options_.settingsFile.empty()) options_.settingsFile = (DefaultConfigDir() / "settings.json").string();
  if (setup_.registerScenes) setup_.registerScenes(runtime, options_);
  // Scene loads are flush points for the player data.
  runtime.Scenes().AddLoadedListener([&store](Scene&) { store->Flush(); });
  // So is going to the background, after the components have written what they keep on pause.
  runtime.AddAppPauseListener([&store](bool paused) {
    if (paused) store->Flush();
  });

  if (!options_.scene.empty()) {
    // Names can be checked only now, after registerScenes has run.
    if (!runtime.Scenes().Has(options_.scene)) {
      spdlog::error("--scene: no scene named '{}'", options_.scene);
      return 2;
    }
    runtime.Scenes().LoadNow(options_.scene);
  } else {
    // The load by index is followed at once by ProcessPendingLoad, so that afterFirstScene below
    // runs after it and not before.
    runtime.Scenes().LoadByIndex(0);
    runtime.Scenes().ProcessPendingLoad();
  }
  if (setup_.afterFirstScene) setup_.afterFirstScene(runtime, options_);

  // Cleared before the handlers go in; clearing it afterwards could erase a signal that had just
  // arrived.
  stopSignalled = false;
  auto previousInt = std::signal(SIGINT, OnStopSignal);
  auto previousTerm = std::signal(SIGTERM, OnStopSignal);

  const auto wallStart = std::chrono::steady_clock::now();
  const Time& time = runtime.GetTime();
  long long frames = 0;
  // With --seconds 1, rounding can leave sixty steps of 1/60 a hair under 1.0; the 1e-9 of slack
  // ends the run there instead of adding a 61st frame.
  while (!runtime.QuitRequested() && !stopSignalled) {
    // --seconds counts game time; real time also ends a paused run.
    if (options_.seconds &&
        (time.GameTime() >= *options_.seconds - 1e-9 || time.RealTime() >= *options_.seconds - 1e-9)) {
      break;
    }
    // The clock and the input move on before RunFrame, so the frame sees its own time step and
    // fresh input.
    if (headless) virtualClock.Advance(kHeadlessFrameSeconds);
    deviceInput.BeginFrame();
    runtime.RunFrame();
    store->RetryPending();
    ++frames;
  }
  // Taken before the last save, so a slow disk does not count as running time.
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  // With the earlier handlers back, a second Ctrl+C during the last save is no longer swallowed by
  // the flag.
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  if (store->PendingWrites() > 0) {
    spdlog::warn("Progress not saved yet ({}); trying once more before quitting", store->SaveProblem());
  }
  // Flushes even when nothing was reported pending; the check after it decides whether changes
  // were really lost.
  store->Flush();
  if (store->PendingWrites() > 0) {
    spdlog::error("Progress not saved: {}; the last {} change(s) are lost", store->SaveProblem(),
                  store->PendingWrites());
  }
  const std::string sceneName = runtime.Scenes().ActiveName();
  std::printf("%s\n", StatusLine(sceneName, frames, time.GameTime(), wallSeconds).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace sky
