// The full-screen formats: the interstitial inventory, the rewarded ad, the rewarded interstitial
// and the app-open ad, and the rewards of watched ads.
#include <spdlog/spdlog.h>

#include "ads/ads_manager.h"
#include "gameplay/game_manager.h"
#include "menu/airplane_selection.h"
#include "platform/scene/find.h"
#include "rewards/fortune_wheel.h"

namespace sky {

namespace {

// These names identify the give-up timers; Schedule and Cancel must be given the same one, or a
// timer outlives the wait it belongs to.
constexpr const char* kCheckIfCanShowVideo = "CheckIfCanShowVideo";
constexpr const char* kCheckIfCanShowRewardedInterstitial = "CheckIfCanShowRewardedInterstitial";

InterstitialReference* InterstitialAt(AdsManager& ads, int index) {
  if (index < 0 || index >= static_cast<int>(ads.interstitialReferences.size())) return nullptr;
  return &ads.interstitialReferences[static_cast<std::size_t>(index)];
}

// A zero handle counts as a failure even when no error came with it.
bool Failed(AdHandle ad, const std::optional<AdError>& error) { return ad == 0 || error.has_value(); }

}  // namespace

void AdsManager::SetOverlay(bool on) {
  if (Entity* overlay = AdLoading.Get()) {
    if (overlay->ActiveSelf() != on) overlay->SetActive(on);
  }
}

void AdsManager::HideLoadingAdPanel() { SetOverlay(false); }

void AdsManager::CloadAdLoading() { SetOverlay(false); }

// ---- Interstitials ----------------------------------------------------------------------------

void InterstitialReference::RequestInterstitialAd(AdsManager& ads, int index) {
  AdNetwork* network = ads.Network();
  if (!network) return;
  // The entry gives up its ad before asking for another. Until the answer arrives its handle is 0,
  // which keeps the show checks from picking it even if isInterstitialLoaded is still true.
  if (InterstitialAd) network->Destroy(InterstitialAd);
  InterstitialAd = 0;
  network->Load(AdFormat::Interstitial, interstitialId,
                ads.OnMain<AdHandle, std::optional<AdError>>([index](AdsManager& a, AdHandle ad,
                                                                     std::optional<AdError> error) {
                  InterstitialReference* entry = InterstitialAt(a, index);
                  AdNetwork* net = a.Network();
                  if (!entry || !net) return;
                  if (Failed(ad, error)) {
                    entry->isInterstitialLoaded = false;
                  } else {
                    // Two requests for one entry can overlap, since ShowInterstitialAd asks again
                    // for an entry that is still waiting. The later fill then replaces the earlier
                    // ad, which is destroyed here.
                    if (entry->InterstitialAd && entry->InterstitialAd != ad)
                      net->Destroy(entry->InterstitialAd);
                    entry->InterstitialAd = ad;
                    entry->isInterstitialLoaded = true;
                    net->SetEvents(
                        ad, FullScreenEvents{
                                .closed = a.OnMain<>([index](AdsManager& b) {
                                  if (auto* e = InterstitialAt(b, index))
                                    e->HandleOnInterstitialAdClosed(b, index);
                                }),
                                .failedToShow = a.OnMain<AdError>([index](AdsManager& b, const AdError& why) {
                                  if (auto* e = InterstitialAt(b, index))
                                    e->InterstitialAdOnOnAdFullScreenContentFailed(b, why);
                                }),
                            });
                  }
                  // The first answer, filled or not, moves the loading walk on to the next entry.
                  // Reloads after a close find the flag set and leave the walk alone.
                  if (!entry->_loadNextOnce) {
                    entry->_loadNextOnce = true;
                    a.LoadNextAd();
                  }
                }));
}

void InterstitialReference::HandleOnInterstitialAdClosed(AdsManager& ads, int index) {
  ads.HideLoadingAdPanel();
  isInterstitialLoaded = false;
  // Destroys the ad just seen and loads its replacement into the same entry.
  RequestInterstitialAd(ads, index);
}

// Unlike a close, this makes no new request. The cleared flag marks the entry as empty, and the
// next ShowInterstitialAd that reaches it asks again.
void InterstitialReference::InterstitialAdOnOnAdFullScreenContentFailed(AdsManager& ads,
                                                                        const AdError& error) {
  spdlog::debug("interstitial {} failed to show: {}", interstitialId, error.message);
  ads.HideLoadingAdPanel();
  isInterstitialLoaded = false;
}

void AdsManager::RequestInterstitialAd() { LoadNextAd(); }

// One step of the interstitial loading walk; each entry's first answer calls it for the next, so
// the inventory fills in order and the walk ends after the last entry.
void AdsManager::LoadNextAd() {
  if (_loadIndex >= static_cast<int>(interstitialReferences.size())) return;
  const int index = _loadIndex++;
  interstitialReferences[static_cast<std::size_t>(index)].RequestInterstitialAd(*this, index);
}

// Takes the first loaded entry and requests the empty ones it passes on the way. With three
// entries and only the last one loaded, 0 and 1 are requested again and 2 leads to a show. If none
// is loaded, no overlay appears and the requests serve a later call.
void AdsManager::ShowInterstitialAd() {
  if (memorySize < 1024 || !iConnected) return;
  if (!initializeOnce) {
    StartSdkRoutine();
    return;
  }
  for (std::size_t i = 0; i < interstitialReferences.size(); ++i) {
    InterstitialReference& entry = interstitialReferences[i];
    if (entry.InterstitialAd && entry.isInterstitialLoaded && iConnected) {
      SetOverlay(true);
      StartTask(ShowInterstitialCo());
      return;
    }
    if (!AdSdkLoaded) return;
    entry.RequestInterstitialAd(*this, static_cast<int>(i));
  }
}

// The overlay is up before this starts and covers the half second before the ad. It is taken down
// again 3 seconds after the start even if no close event arrives, so a show that fails silently
// can't leave the game covered.
Task AdsManager::ShowInterstitialCo() {
  co_await RealSeconds(0.5);
  ShowIntersAd();
  co_await RealSeconds(2.5);
  SetOverlay(false);
}

void AdsManager::ShowIntersAd() {
  if (memorySize < 1024) return;
  AdNetwork* network = Network();
  if (!network) return;
  // Searches again instead of using the entry found before the wait, because the ad or the
  // connection may have gone in that half second.
  for (InterstitialReference& entry : interstitialReferences) {
    if (entry.InterstitialAd && entry.isInterstitialLoaded && iConnected) {
      // Makes OnAppPause skip the app-open ad on the next resume, so that returning from this ad
      // doesn't bring up another.
      canShowAd = false;
      network->Show(entry.InterstitialAd);
      return;
    }
  }
}

// ---- Rewarded ad ------------------------------------------------------------------------------

void AdsManager::RequestRewardedVideoAd() {
  // Returning here means no answer will come; the give-up timer set in ShowRewardedAd then ends
  // the wait.
  if (GetRuntime().Settings().deviceMemoryMb <= 1024) return;
  AdNetwork* network = Network();
  if (!network) return;
  spdlog::debug("RewardedToLoaded");
  network->Load(
      AdFormat::Rewarded, rewardedVideoAdID,
      OnMain<AdHandle, std::optional<AdError>>(
          [](AdsManager& a, AdHandle ad, std::optional<AdError> error) { a.OnRewardedLoaded(ad, error); }));
  // Logged once the request is made, not when it is filled; the result arrives in
  // OnRewardedLoaded.
  spdlog::debug("RewardedLoaded");
}

void AdsManager::OnRewardedLoaded(AdHandle ad, std::optional<AdError> error) {
  AdNetwork* network = Network();
  if (Failed(ad, error) || !network) {
    AdSdkRewardedLoaded = false;
    // Ends a show that was waiting for this ad, so the overlay comes down now and not when the
    // timer runs out.
    CheckIfCanShowVideo();
    return;
  }
  if (RewardBasedVideo && RewardBasedVideo != ad) network->Destroy(RewardBasedVideo);
  RewardBasedVideo = ad;
  AdSdkRewardedLoaded = true;
  network->SetEvents(ad, FullScreenEvents{
                             .closed = OnMain<>([](AdsManager& a) {
                               // The used handle stays in RewardBasedVideo, and this flag is what
                               // prevents a second show. The next ad to load destroys the old one.
                               a.AdSdkRewardedLoaded = false;
                               a.Cancel(kCheckIfCanShowVideo);
                               a.HideLoadingAdPanel();
                             }),
                             .failedToShow = OnMain<AdError>([](AdsManager& a, const AdError& why) {
                               spdlog::debug("rewarded ad failed to show: {}", why.message);
                               a.AdSdkRewardedLoaded = false;
                               a.HideLoadingAdPanel();
                             }),
                         });
  // Set while a player is waiting for the ad, which is then shown as soon as it arrives. An ad
  // loaded ahead of time finds it clear and is kept.
  if (CanShowRewarded) {
    Cancel(kCheckIfCanShowVideo);
    canShowAd = false;
    ShowRewardedNow();
  }
}

// The reward hangs on the callback given to Show, not on the close event, so closing alone pays
// nothing.
void AdsManager::ShowRewardedNow() {
  if (AdNetwork* network = Network())
    network->Show(RewardBasedVideo, OnMain<>([](AdsManager& a) { a.Reward(); }));
}

// A second request is dropped until ShowRewardedAd clears the flag, about 11 seconds later (1
// before the show and 10 after). This also protects Option, which Reward reads after the ad to
// decide what to pay.
void AdsManager::ShowRewardedVideoAd(int AdOption) {
  if (once) return;
  once = true;
  Option = AdOption;
  StartTask(ShowRewardedAd());
}

// After a second under the overlay there are four ways on: start the SDK, show the loaded ad,
// request one and wait at most kRewardedGiveUpSeconds, or give up at once because the SDK isn't
// ready.
Task AdsManager::ShowRewardedAd() {
  if (iConnected) SetOverlay(true);
  co_await RealSeconds(1.0);
  canShowAd = false;
  // Must be set before the request below, since OnRewardedLoaded shows a new ad just when it finds
  // this flag.
  CanShowRewarded = true;
  if (!initializeOnce) {
    StartSdkRoutine();
  } else if (AdSdkRewardedLoaded && iConnected) {
    ShowRewardedNow();
  } else if (AdSdkLoaded) {
    RequestRewardedVideoAd();
    Schedule(kCheckIfCanShowVideo, kRewardedGiveUpSeconds, [this] { CheckIfCanShowVideo(); });
  } else {
    CheckIfCanShowVideo();
  }
  co_await RealSeconds(10.0);
  once = false;
}

// Ends a waiting show instead of checking for one. An ad that arrives afterwards finds the flag
// clear and is kept for the next request.
void AdsManager::CheckIfCanShowVideo() {
  CanShowRewarded = false;
  HideLoadingAdPanel();
  Cancel(kCheckIfCanShowVideo);
}

// Pays for the code stored by the last accepted request. An unknown code pays nothing, and neither
// does a known one whose target isn't in the running scene.
void AdsManager::Reward() {
  switch (Option) {
    case kSkipLevelReward:
      if (auto game = Find<GameManager>()) game->SkipLevel();
      break;
    case kDoubleReward:
      if (auto game = Find<GameManager>()) game->DoubleReward();
      break;
    case kTryAircraftReward:
      if (auto hangar = Find<AirplaneSelection>()) {
        hangar->trythis = true;
        hangar->Select();
      }
      break;
    case kWheelSpinReward:
      if (auto wheel = FortuneWheel::Instance()) wheel->StartSpin();
      break;
    default:
      break;
  }
}

// ---- Rewarded interstitial --------------------------------------------------------------------

void AdsManager::RequestRewardedInterstialAd() {
  if (GetRuntime().Settings().deviceMemoryMb <= 1024) return;
  AdNetwork* network = Network();
  if (!network) return;
  spdlog::debug("RewardedToLoaded");
  network->Load(
      AdFormat::RewardedInterstitial, rewardedInterstitialAdID,
      OnMain<AdHandle, std::optional<AdError>>([](AdsManager& a, AdHandle ad, std::optional<AdError> error) {
        a.OnRewardedInterstitialLoaded(ad, error);
      }));
  spdlog::debug("RewardedInterstitialLoaded");
}

void AdsManager::OnRewardedInterstitialLoaded(AdHandle ad, std::optional<AdError> error) {
  AdNetwork* network = Network();
  if (Failed(ad, error) || !network) {
    AdSdkRewardedInterstitialLoaded = false;
    CheckIfCanShowRewardedInterstitial();
    if (auto game = Find<GameManager>()) game->RewardedInterstitialFailed();
    return;
  }
  // An earlier ad still held is destroyed before its handle is overwritten, or nothing could
  // release it any more.
  if (RewardedInterstitialAd && RewardedInterstitialAd != ad) network->Destroy(RewardedInterstitialAd);
  RewardedInterstitialAd = ad;
  AdSdkRewardedInterstitialLoaded = true;
  network->SetEvents(ad, FullScreenEvents{
                             .closed = OnMain<>([](AdsManager& a) {
                               a.AdSdkRewardedInterstitialLoaded = false;
                               a.Cancel(kCheckIfCanShowRewardedInterstitial);
                               a.HideLoadingAdPanel();
                               // Closed before its end: the prize offer ends as a declined one
                               // instead of leaving the player at an offer that can no longer pay.
                               if (!a.rewardedInterstitialEarned_) {
                                 // Relies on the reward callback having run before the close
                                 // event; it is what sets the earned flag.
                                 if (auto game = Find<GameManager>()) game->RewardedInterstitialFailed();
                               }
                             }),
                             .failedToShow = OnMain<AdError>([](AdsManager& a, const AdError& why) {
                               spdlog::debug("rewarded interstitial failed to show: {}", why.message);
                               if (auto game = Find<GameManager>()) game->RewardedInterstitialFailed();
                               a.AdSdkRewardedInterstitialLoaded = false;
                               a.HideLoadingAdPanel();
                             }),
                         });
  if (CanShowRewardedInterstitial) {
    Cancel(kCheckIfCanShowRewardedInterstitial);
    // Cleared before the show, so GiveUpLevelPrize no longer finds an offer waiting and can't
    // decline one whose ad is on screen.
    CanShowRewardedInterstitial = false;
    ShowRewardedInterstitialNow();
  }
}

void AdsManager::ShowRewardedInterstitialNow() {
  AdNetwork* network = Network();
  if (!network) return;
  // Reset for each show; otherwise a prize earned earlier would make the close handler treat an ad
  // closed early as watched.
  rewardedInterstitialEarned_ = false;
  network->Show(RewardedInterstitialAd, OnMain<>([](AdsManager& a) { a.RewardInterstitial(); }));
}

void AdsManager::ShowRewardedInterstitial() { StartTask(ShowRewardedInterstitialAd()); }

// Follows the same four ways as ShowRewardedAd, but the ways that bring no ad go through
// GiveUpLevelPrize, because the game has to be told.
Task AdsManager::ShowRewardedInterstitialAd() {
  if (iConnected) SetOverlay(true);
  co_await GameSeconds(1.0);
  canShowAd = false;
  CanShowRewardedInterstitial = true;
  if (!initializeOnce) {
    StartSdkRoutine();
    // The offer doesn't wait for the SDK to start. The prize is given up now, and an ad that loads
    // later is kept for another offer.
    GiveUpLevelPrize();
  } else if (AdSdkRewardedInterstitialLoaded && iConnected) {
    ShowRewardedInterstitialNow();
  } else if (AdSdkLoaded) {
    RequestRewardedInterstialAd();
    Schedule(kCheckIfCanShowRewardedInterstitial, kRewardedGiveUpSeconds, [this] { GiveUpLevelPrize(); });
  } else {
    GiveUpLevelPrize();
  }
}

void AdsManager::GiveUpLevelPrize() {
  // Read first, because the next call clears it. It also keeps the game from being told twice:
  // once a loaded ad or a failed load has settled the offer, the flag is false and this only
  // tidies up.
  const bool waiting = CanShowRewardedInterstitial;
  CheckIfCanShowRewardedInterstitial();
  // The level waits at its prize offer for the ad's outcome: an ad that will not come ends the
  // offer as a declined one, so the level completes without the prize.
  if (waiting) {
    if (auto game = Find<GameManager>()) game->RewardedInterstitialFailed();
  }
}

// Clears the waiting state without telling the game; callers that end an offer report that
// themselves.
void AdsManager::CheckIfCanShowRewardedInterstitial() {
  CanShowRewardedInterstitial = false;
  HideLoadingAdPanel();
  Cancel(kCheckIfCanShowRewardedInterstitial);
}

void AdsManager::RewardInterstitial() {
  // Set before the game is looked up, so the close handler sees the ad as watched even with no
  // GameManager in the scene.
  rewardedInterstitialEarned_ = true;
  if (auto game = Find<GameManager>()) game->GiveLevelCompleteReward();
}

// ---- App-open ad ------------------------------------------------------------------------------

void AdsManager::RequestOpenAD() {
  // Loads ahead and shows nothing; the ad waits in AppOpenAd for a resume.
  if (AdNetwork* network = Network()) {
    network->Load(
        AdFormat::AppOpen, appOpenId,
        OnMain<AdHandle, std::optional<AdError>>(
            [](AdsManager& a, AdHandle ad, std::optional<AdError> error) { a.OnAppOpenLoaded(ad, error); }));
  }
}

void AdsManager::OnAppOpenLoaded(AdHandle ad, std::optional<AdError> error) {
  AdNetwork* network = Network();
  if (Failed(ad, error) || !network) {
    // The error can be empty here, when the handle is zero or the network has gone.
    spdlog::error("Loadfailed App Open:  {}", error ? error->message : "no ad");
    return;
  }
  AppOpenAd = ad;
  // Releases the used ad and zeroes the handle, so ShowOpenAppAd can't show it again while the
  // next one loads.
  auto forget = [](AdsManager& a) {
    if (AdNetwork* net = a.Network(); net && a.AppOpenAd) net->Destroy(a.AppOpenAd);
    a.AppOpenAd = 0;
  };
  network->SetEvents(ad, FullScreenEvents{
                             .opened = OnMain<>([](AdsManager& a) { a.isShowingAd = true; }),
                             .closed = OnMain<>([forget](AdsManager& a) {
                               forget(a);
                               a.isShowingAd = false;
                               a.RequestOpenAD();
                               spdlog::debug("Close App Open");
                             }),
                             .failedToShow = OnMain<AdError>([forget](AdsManager& a, const AdError&) {
                               forget(a);
                               a.RequestOpenAD();
                               spdlog::debug("Failed App Open");
                             }),
                         });
  spdlog::debug("Request App Open");
}

// Acts on a resume only. After another full-screen format has cleared canShowAd, the first resume
// just sets it again and the second one may show an app-open ad. A resume without a connection
// also just sets the flag.
void AdsManager::OnAppPause(bool paused) {
  if (paused) return;
  if (canShowAd && iConnected) {
    ShowOpenAppAd();
    spdlog::debug("Showed App Open");
  } else {
    canShowAd = true;
  }
}

// With no ad loaded this does nothing and requests none; new ones are requested when the previous
// ad closes or fails to show.
void AdsManager::ShowOpenAppAd() {
  if (!initializeOnce) {
    StartSdkRoutine();
    return;
  }
  if (isShowingAd) return;
  AdNetwork* network = Network();
  if (AppOpenAd && iConnected && network) {
    network->Show(AppOpenAd);
    spdlog::debug("Show App Open");
  }
}

}  // namespace sky
