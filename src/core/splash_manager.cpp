/*
 * Opens the profile panel once, by whichever comes first: a press seen in OnFrame or the call
 * scheduled by the timed sequence. Both paths end in OpenProfilePanel and share profileOpened_,
 * which stops the polling, ends the sequence after its wait and makes later calls return at once.
 */
#include "core/splash_manager.h"

#include <spdlog/spdlog.h>

#include "ads/ad_service.h"
#include "platform/input/device_input.h"
#include "platform/services/reachability.h"

namespace sky {
namespace {

constexpr const char* kOpenProfilePanel = "OpenProfilePanel";

bool AnythingPressed(const DeviceInput& input) {
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    if (input.KeyPressed(static_cast<Key>(k))) return true;
  }
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
    if (input.GamepadButtonPressed(static_cast<GamepadButton>(b))) return true;
  }
  // Keys without a binding of their own still type text.
  if (!input.TextThisFrame().empty()) return true;
  for (const PointerEvent& event : input.PointerEvents()) {
    if (event.kind == PointerEvent::Kind::Down) return true;
  }
  return false;
}

}  // namespace

void SplashManager::OnEnable() {
  // Runs once per start-up scene, when the object is first enabled.
  if (sequenceStarted_) return;
  sequenceStarted_ = true;
  StartTask(SplashSequence());
}

void SplashManager::OnFrame() {
  if (profileOpened_) return;
  const auto* input = GetRuntime().Service<DeviceInput>();
  if (input && AnythingPressed(*input)) OpenProfilePanel();
}

Task SplashManager::SplashSequence() {
  Reachability* reachability = GetRuntime().Service<Reachability>();
  if (reachability) reachability->StartCheck();
  co_await GameSeconds(5.0);
  if (profileOpened_) co_return;
  // Looked up again, so no service pointer is carried across the wait.
  reachability = GetRuntime().Service<Reachability>();
  const bool connected = reachability && reachability->Status() == ReachabilityStatus::Connected;
  // Counted from the end of the 5 s wait: without a press the panel opens at about 25 s when
  // connected and 8 s otherwise. A missing reachability service counts as not connected.
  Schedule(kOpenProfilePanel, connected ? 20.0 : 3.0, [this] { OpenProfilePanel(); });
}

void SplashManager::OpenProfilePanel() {
  if (profileOpened_) return;
  profileOpened_ = true;
  // A press may come while the timed opening is still pending; cancelling drops it.
  Cancel(kOpenProfilePanel);
  spdlog::info("profile panel open at {:.1f} s", GetTime().GameTime());
  if (ProfilePanel) ProfilePanel->SetActive(true);
  ads::ShowRectBanner();
}

void SplashManager::StartGame() { GetRuntime().Scenes().LoadAsync("MainMenu"); }

}  // namespace sky
