/*
 * Turns the ad JSON into an AdSettings value. Both entry points, one for a file and one for text
 * in memory, parse to a JSON document and pass it with its file name to Read, so the two share one
 * set of checks and errors can name their source. Read fills a local value that is returned only
 * when every check has passed; a throw leaves the caller with no half-filled settings.
 */
#include "content/ad_settings.h"

#include "content/data/data_node.h"

namespace sky {

namespace {

using data::DataNode;

// Keeps the order and any duplicates of the array. One bad entry throws, so the whole list is
// refused.
std::vector<std::string> Strings(const DataNode& root, std::string_view key) {
  std::vector<std::string> ids;
  for (const DataNode& id : root.ArrayOrEmpty(key)) {
    // The type test comes first: get on a non-string would throw the JSON library's own error, not
    // a DataError.
    if (!id.Json().is_string() || id.Json().get<std::string>().empty()) {
      throw data::DataError(id.File(), id.Path(), "expected a unit id (a non-empty string)");
    }
    ids.push_back(id.Json().get<std::string>());
  }
  return ids;
}

AdSettings Read(const DataNode& root) {
  root.ExpectObject({"about", "banners", "rectangles", "temp_rectangle", "interstitials", "rewarded",
                     "rewarded_interstitial", "app_open", "network", "units", "house_ads"});
  AdSettings settings;
  settings.banners = Strings(root, "banners");
  settings.rectangles = Strings(root, "rectangles");
  settings.interstitials = Strings(root, "interstitials");
  settings.tempRectangle = root.String("temp_rectangle");
  settings.rewarded = root.String("rewarded");
  settings.rewardedInterstitial = root.String("rewarded_interstitial");
  settings.appOpen = root.String("app_open");
  // Without this object the defaults in AdSettings stand; with it, a missing key takes the
  // fallback given here. The two sets (0.5, 5, 15) must stay equal.
  if (root.Has("network")) {
    const DataNode network = root.Member("network");
    network.ExpectObject({"initialize_seconds", "close_after_seconds", "rewarded_seconds"});
    settings.initializeSeconds = network.NonNegativeNumberOr("initialize_seconds", 0.5f);
    settings.closeAfterSeconds = network.NonNegativeNumberOr("close_after_seconds", 5.0f);
    settings.rewardedSeconds = network.NonNegativeNumberOr("rewarded_seconds", 15.0f);
  }
  if (root.Has("units")) {
    const DataNode units = root.Member("units");
    // items() also walks an array, giving "0", "1" and so on as keys, which would pass for unit
    // ids.
    if (!units.Json().is_object())
      throw data::DataError(units.File(), units.Path(), "expected an object of units");
    for (const auto& [id, value] : units.Json().items()) {
      const DataNode unit = units.Member(id);
      unit.ExpectObject({"fill_rate", "latency_seconds"});
      // An entry "a" with fill_rate 0.25 and latency_seconds 1 becomes units["a"] = {0.25, 1}. Ids
      // are not matched against the inventories above.
      settings.units[id] = AdUnitBehaviour{.fillRate = unit.NumberIn("fill_rate", 0.0f, 1.0f),
                                           .latencySeconds = unit.NonNegativeNumber("latency_seconds")};
    }
  }
  for (const DataNode& ad : root.ArrayOrEmpty("house_ads")) {
    ad.ExpectObject({"headline", "body", "action"});
    settings.houseAds.push_back({ad.String("headline"), ad.String("body"), ad.String("action")});
  }
  return settings;
}

}  // namespace

AdSettings LoadAdSettings(const std::filesystem::path& file) {
  const nlohmann::json json = data::ReadJsonFile(file);
  return Read(DataNode(json, file.string()));
}

AdSettings ParseAdSettings(const std::string& text, const std::string& file) {
  const nlohmann::json json = data::ParseJsonText(text, file);
  return Read(DataNode(json, file));
}

}  // namespace sky
