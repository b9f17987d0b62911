#pragma once
// An ad service for tests: records every call in order ("event <name>", "show rect", "hide rect",
// "interstitial", "rewarded <option>", "rewarded interstitial") and shows nothing.
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_service.h"
#include "platform/scene/component.h"

namespace sky::test {

struct RecordingAds : Component, AdService {
  std::vector<std::string> calls;
  void LogEvent(const std::string& message) override { calls.push_back("event " + message); }
  void ShowRectBannerAd() override { calls.push_back("show rect"); }
  void HideRectBannerAd() override { calls.push_back("hide rect"); }
  void ShowInterstitialAd() override { calls.push_back("interstitial"); }
  void ShowRewardedVideoAd(int option) override { calls.push_back("rewarded " + std::to_string(option)); }
  void ShowRewardedInterstitial() override { calls.push_back("rewarded interstitial"); }
  // The calls since the last Take, which clears them.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

}  // namespace sky::test
