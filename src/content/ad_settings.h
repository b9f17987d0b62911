#pragma once
// assets/data/ads.json: the unit ids of the ad service's inventories, the local ad network's
// behaviour per unit (fill rate, load latency) and its house ads. Faults are DataErrors naming
// the file and the JSON path.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/services/local_ad_network.h"

namespace sky {

struct AdSettings {
  std::vector<std::string> banners{};
  std::vector<std::string> rectangles{};
  std::string tempRectangle{};
  std::vector<std::string> interstitials{};
  std::string rewarded{};
  std::string rewardedInterstitial{};
  std::string appOpen{};
  double initializeSeconds = 0.5;
  double closeAfterSeconds = 5.0;
  double rewardedSeconds = 15.0;
  std::map<std::string, AdUnitBehaviour> units{};
  std::vector<HouseAd> houseAds{};
};

AdSettings LoadAdSettings(const std::filesystem::path& file);
AdSettings ParseAdSettings(const std::string& text, const std::string& file);

}  // namespace sky
