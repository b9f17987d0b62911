#include "core/splash_manager.h"

#include <spdlog/spdlog.h>

#include "core/ad_service.h"
#include "platform/services/reachability.h"

namespace sky {

void SplashManager::OnEnable() {
  // Runs once per start-up scene, when the object is first enabled.
  if (sequenceStarted_) return;
  sequenceStarted_ = true;
  StartTask(SplashSequence());
}

Task SplashManager::SplashSequence() {
  Reachability* reachability = GetRuntime().Service<Reachability>();
  if (reachability) reachability->StartCheck();
  co_await GameSeconds(5.0);
  reachability = GetRuntime().Service<Reachability>();
  const bool connected = reachability && reachability->Status() == ReachabilityStatus::Connected;
  Schedule("OpenProfilePanel", connected ? 20.0 : 3.0, [this] { OpenProfilePanel(); });
}

void SplashManager::OpenProfilePanel() {
  spdlog::info("profile panel open at {:.1f} s", GetTime().GameTime());
  if (ProfilePanel) ProfilePanel->SetActive(true);
  if (AdService* ads = AdService::Find()) ads->ShowRectBannerAd();
}

void SplashManager::StartGame() { GetRuntime().Scenes().LoadAsync("MainMenu"); }

}  // namespace sky
