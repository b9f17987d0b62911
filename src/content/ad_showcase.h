#pragma once
// Fixed views of the ad service for screenshots, over the main menu: the bottom banner, the
// medium rectangle, an interstitial, a rewarded ad counting down, and the consent dialog (run
// with --consent required and no kept answer). Every unit fills, so each view is the same on
// every run; the network starts 3 s in, so the views are taken a few seconds after that.

#include "platform/scene/scene_manager.h"

namespace sky {

namespace ad_showcase_names {
inline constexpr const char* kBanner = "showcase/ads/banner";              // 6 s
inline constexpr const char* kRectangle = "showcase/ads/rectangle";        // 7 s
inline constexpr const char* kInterstitial = "showcase/ads/interstitial";  // 8 s
inline constexpr const char* kRewarded = "showcase/ads/rewarded";          // 10 s
inline constexpr const char* kConsent = "showcase/ads/consent";            // 2 s
}  // namespace ad_showcase_names

void RegisterAdShowcaseScenes(SceneManager& scenes);

}  // namespace sky
