#pragma once
// The ad service of the start-up scene: the AdsManager with the unit ids of assets/data/ads.json,
// the local ad network set up from the same file, and the interface that draws the network's ads,
// the loading-ad overlay and the consent dialog. The service keeps itself across scene loads.

namespace sky {

class Entity;
class Scene;
struct AdSettings;

// `testAds`: the network's test units replace every unit id (--test-ads).
Entity& BuildAdService(Scene& scene, const AdSettings& settings, bool testAds);
// The same, with the settings read from assets/data/ads.json (an unreadable file is logged and the
// service runs with empty inventories).
Entity& BuildAdService(Scene& scene, bool testAds);

}  // namespace sky
