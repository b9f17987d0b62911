/*
 * Forwards the menus' events, ads and click sounds to the service concerned, looking it up on
 * every call so that none is held between calls.
 */
#include "menu/menu_services.h"

#include "audio/sound_controller.h"
#include "core/ad_service.h"

namespace sky::menu {

void LogEvent(const std::string& name) {
  if (AdService* ads = AdService::Find()) ads->LogEvent(name);
}

void ShowRectBanner() {
  if (AdService* ads = AdService::Find()) ads->ShowRectBannerAd();
}

void HideRectBanner() {
  if (AdService* ads = AdService::Find()) ads->HideRectBannerAd();
}

void ShowInterstitial() {
  if (AdService* ads = AdService::Find()) ads->ShowInterstitialAd();
}

// True means only that the request was passed on, not that an ad played.
bool ShowRewardedVideo(int rewardCode) {
  AdService* ads = AdService::Find();
  if (!ads) return false;
  ads->ShowRewardedVideoAd(rewardCode);
  return true;
}

void PlayButtonClick() {
  if (auto sound = SoundController::GetInstance()) sound->PlayButtonClickSound();
}

}  // namespace sky::menu
