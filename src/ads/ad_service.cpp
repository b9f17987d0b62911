/*
 * Forwards each call to the service found at that moment, so no pointer is kept that could outlive
 * the component.
 */
#include "ads/ad_service.h"

#include "platform/scene/find.h"

namespace sky::ads {

void LogEvent(const std::string& name) {
  if (auto service = Find<AdService>()) service->LogEvent(name);
}

void ShowRectBanner() {
  if (auto service = Find<AdService>()) service->ShowRectBannerAd();
}

void HideRectBanner() {
  if (auto service = Find<AdService>()) service->HideRectBannerAd();
}

void ShowInterstitial() {
  if (auto service = Find<AdService>()) service->ShowInterstitialAd();
}

bool ShowRewardedVideo(int rewardCode) {
  auto service = Find<AdService>();
  if (!service) return false;
  service->ShowRewardedVideoAd(rewardCode);
  // True means the request was passed on, not that an ad was shown or a reward earned.
  return true;
}

bool ShowRewardedInterstitial() {
  auto service = Find<AdService>();
  if (!service) return false;
  service->ShowRewardedInterstitial();
  return true;
}

}  // namespace sky::ads
