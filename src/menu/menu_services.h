#pragma once
// The calls the menus make to the ad service and the sound controller, each skipped when the
// service is absent from the run (a menu started on its own has no ad service).

#include <string>

namespace sky::menu {

void LogEvent(const std::string& name);
void ShowRectBanner();
void HideRectBanner();
void ShowInterstitial();
// Requests a rewarded ad for a reward code; false when there is no ad service.
bool ShowRewardedVideo(int rewardCode);
void PlayButtonClick();

}  // namespace sky::menu
