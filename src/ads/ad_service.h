#pragma once
// What the rest of the game asks of the one ad service that lives for the whole run. The service
// component implements this interface; the game calls it through the ads:: functions below, which
// find it (Find<AdService>) and skip the call when it is absent (a scene started on its own has
// none).

#include <string>

namespace sky {

class AdService {
public:
  virtual ~AdService() = default;

  // Sends one analytics event with a bare name.
  virtual void LogEvent(const std::string& message) = 0;
  // Shows the current rectangle banner (and hides the bottom banners).
  virtual void ShowRectBannerAd() = 0;
  // Hides it and moves on to the next rectangle.
  virtual void HideRectBannerAd() = 0;
  // Shows an interstitial if one is loaded.
  virtual void ShowInterstitialAd() = 0;
  // Shows a rewarded ad for a reward code: 0 skip level, 1 double reward, 2 wheel spin, 3 try an
  // aircraft. The reward comes back to the game only when the ad was watched to the end.
  virtual void ShowRewardedVideoAd(int AdOption) = 0;
  // Starts the rewarded-interstitial show sequence (the level-end prize offer).
  virtual void ShowRewardedInterstitial() = 0;
};

// The game's calls to the ad service, each a no-op while there is none.
namespace ads {
// Sends one analytics event with a bare name.
void LogEvent(const std::string& name);
void ShowRectBanner();
void HideRectBanner();
void ShowInterstitial();
// Requests a rewarded ad for a reward code; false when there is no ad service to ask.
bool ShowRewardedVideo(int rewardCode);
// Starts the level-end prize offer; false when there is no ad service to ask.
bool ShowRewardedInterstitial();
}  // namespace ads

}  // namespace sky
