/*
 * Turns the menu's JSON files into plain records and refuses bad input instead of repairing it.
 * The Parse functions take text and the Load functions take a path; both hand a DataNode to the
 * same private reader, so text and files pass the same checks. The name given to the node is what
 * errors cite. The first bad value ends the read, so a caller gets a complete result or none.
 * Nothing is kept between calls.
 */
#include "content/menu_data.h"

#include <set>

#include "content/data/data_node.h"

namespace sky {

using data::DataNode;

namespace {

// The result keeps the order of the file, which is the hangar's browsing order.
std::vector<AirplaneRecord> ReadAirplanes(const DataNode& root, const data::AircraftModelSet* models) {
  // ExpectObject lists the members a file may have. "about" is allowed but not read, so a new
  // field must be added to this list as well as to the reading below.
  root.ExpectObject({"about", "airplanes"});
  std::vector<AirplaneRecord> records;
  std::set<int> numbers;
  for (const DataNode& node : root.Array("airplanes", 1)) {
    node.ExpectObject({"AirplaneNumber", "AirplaneName", "model", "gameplay_model", "Price", "speed",
                       "MaxAltitude", "handling", "Distance"});
    AirplaneRecord record;
    record.number = node.Integer("AirplaneNumber", 1, 1000);
    // insert() reports false for a number already seen: a second aircraft numbered 5 fails here,
    // at its own AirplaneNumber.
    if (!numbers.insert(record.number).second) node.FailAt("AirplaneNumber", "used by an earlier aircraft");
    record.name = node.String("AirplaneName");
    record.model = node.String("model");
    // Without "gameplay_model", an aircraft whose model is "breeze" also flies as "breeze".
    record.gameplayModel = node.StringOr("gameplay_model", record.model);
    // With no model set the ids are accepted unchecked. With one, the display model is tested
    // first, so a bad id that gameplayModel merely inherited is reported at "model", a member the
    // file does have.
    if (models) {
      if (!models->Find(record.model)) node.FailAt("model", "no aircraft model \"" + record.model + "\"");
      if (!models->Find(record.gameplayModel)) {
        node.FailAt("gameplay_model", "no aircraft model \"" + record.gameplayModel + "\"");
      }
    }
    record.price = node.Integer("Price", 0, 100000000);
    record.speed = node.Integer("speed", 0, 10);
    record.maxAltitude = node.Integer("MaxAltitude", 0, 10);
    record.handling = node.Integer("handling", 0, 10);
    record.distance = node.PositiveNumber("Distance");
    records.push_back(std::move(record));
  }
  return records;
}

MenuLinks ReadLinks(const DataNode& root) {
  root.ExpectObject({"about", "more_apps", "rate_us", "privacy_policy"});
  // An empty address is allowed (the link then opens nothing); a missing one is a mistake.
  auto address = [&](std::string_view key) {
    if (!root.Has(key)) root.FailAt(key, "missing (use \"\" for no link)");
    const DataNode value = root.Member(key);
    // The raw JSON value is tested and read here so that "" comes through as a valid address,
    // while null or a number still fails.
    if (!value.Json().is_string())
      value.Fail("expected a string, got " + data::DescribeJsonType(value.Json()));
    return value.Json().get<std::string>();
  };
  // Braced initialisers run in order, so with several addresses missing the error names more_apps
  // first.
  return MenuLinks{.MoreApps = address("more_apps"),
                   .RateUs = address("rate_us"),
                   .PrivacyPolicy = address("privacy_policy")};
}

}  // namespace

std::vector<AirplaneRecord> ParseAirplanes(std::string_view jsonText, const std::string& fileName,
                                           const data::AircraftModelSet* models) {
  const nlohmann::json json = data::ParseJsonText(jsonText, fileName);
  return ReadAirplanes(DataNode(json, fileName), models);
}

std::vector<AirplaneRecord> LoadAirplanes(const std::filesystem::path& file,
                                          const data::AircraftModelSet* models) {
  const nlohmann::json json = data::ReadJsonFile(file);
  return ReadAirplanes(DataNode(json, file.string()), models);
}

MenuLinks ParseLinks(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json json = data::ParseJsonText(jsonText, fileName);
  return ReadLinks(DataNode(json, fileName));
}

MenuLinks LoadLinks(const std::filesystem::path& file) {
  const nlohmann::json json = data::ReadJsonFile(file);
  return ReadLinks(DataNode(json, file.string()));
}

// Reads just the name of each runway and sets no list of allowed members, so the world file can
// carry other data. Equal names are kept as separate entries.
std::vector<std::string> LoadFreeFlightAreas(const std::filesystem::path& worldFile) {
  const nlohmann::json json = data::ReadJsonFile(worldFile);
  const DataNode root(json, worldFile.string());
  std::vector<std::string> names;
  for (const DataNode& runway : root.Array("runways", 1)) names.push_back(runway.String("name"));
  return names;
}

}  // namespace sky
