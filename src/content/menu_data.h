#pragma once
// The menu's own data files:
//
// assets/data/airplanes.json, the hangar's aircraft in browsing order:
//   { "airplanes": [ { "AirplaneNumber": 5,          required int >= 1, unique
//                      "AirplaneName": "Breeze",      required string
//                      "model": "breeze",             required id of assets/data/aircraft_models.json
//                      "gameplay_model": "breeze",    optional id, default: model
//                      "Price": 0,                    required int >= 0, gold
//                      "speed": 4, "MaxAltitude": 3, "handling": 8,   required ints 0..10
//                      "Distance": 13.0 }, ... ] }    required number > 0, metres
//
// assets/data/links.json, the three addresses the menu opens (https only; "" opens nothing):
//   { "more_apps": "https://...", "rate_us": "https://...", "privacy_policy": "https://..." }
//
// Any other member, a wrong type or a value out of range is a DataError naming the file and the
// JSON pointer of the bad value.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/aircraft_model_data.h"
#include "menu/main_menu_manager.h"

namespace sky {

struct AirplaneRecord {
  int number = 1;
  std::string name{};
  std::string model{};          // display model id
  std::string gameplayModel{};  // flyable model id
  int price = 0;
  int speed = 0;
  int maxAltitude = 0;
  int handling = 0;
  float distance = 10.0f;
};

// `models` (when given) must hold every model id named.
std::vector<AirplaneRecord> ParseAirplanes(std::string_view jsonText, const std::string& fileName,
                                           const data::AircraftModelSet* models = nullptr);
std::vector<AirplaneRecord> LoadAirplanes(const std::filesystem::path& file,
                                          const data::AircraftModelSet* models = nullptr);

MenuLinks ParseLinks(std::string_view jsonText, const std::string& fileName);
MenuLinks LoadLinks(const std::filesystem::path& file);

// The names of the free-flight areas: the runways of assets/data/world.json, in file order.
std::vector<std::string> LoadFreeFlightAreas(const std::filesystem::path& worldFile);

}  // namespace sky
