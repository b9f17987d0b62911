// The menu's data files: the hangar's aircraft and the links, their checks, and the shipped files.

#include "content/menu_data.h"

#include <gtest/gtest.h>

#include <set>

#include "content/aircraft_display.h"
#include "platform/app/asset_paths.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace sky {
namespace {

// The smallest record that is accepted: a price of 0 is allowed, and no separate flyable model is
// given, which the default test below relies on.
constexpr const char* kGood = R"({"airplanes": [
  {"AirplaneNumber": 5, "AirplaneName": "Breeze", "model": "breeze", "Price": 0, "speed": 4, "MaxAltitude": 3,
   "handling": 8, "Distance": 13}]})";

// One faulty text and the place its error must point to. A path such as /airplanes/0/speed means
// the speed key of the first array element.
struct BadCase {
  const char* name;
  const char* json;
  const char* path;  // the JSON pointer the error must name
};

class AirplaneDataErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(AirplaneDataErrors, NameTheFileAndTheBadValue) {
  const BadCase& c = GetParam();
  try {
    ParseAirplanes(c.json, "airplanes.json");
    // Reached if the parser returns normally, which turns an accepted bad file into a failure. An
    // exception of another type isn't caught here and fails the test as well.
    FAIL() << "accepted";
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.File(), "airplanes.json");
    EXPECT_EQ(error.JsonPath(), c.path) << error.what();
  }
}

// Neighbouring string literals are joined by the compiler, so the argument must itself be a
// literal. It supplies the fields after the number, name and model, and the last piece closes the
// record, the array and the object.
#define PLANE(fields) \
  R"({"airplanes": [{"AirplaneNumber": 1, "AirplaneName": "A", "model": "a", )" fields "}]}"

// A misspelt key leaves Price missing too, yet the error must name the unknown Prize, which tells
// the author of the data what to correct. For a repeated number it must name the second record,
// index 1, not the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirplaneDataErrors,
    ::testing::Values(
        BadCase{"NoAircraft", R"({"airplanes": []})", "/airplanes"},
        BadCase{"RatingAboveTen",
                PLANE(R"("Price": 0, "speed": 11, "MaxAltitude": 1, "handling": 1, "Distance": 5)"),
                "/airplanes/0/speed"},
        BadCase{"NegativePrice",
                PLANE(R"("Price": -1, "speed": 1, "MaxAltitude": 1, "handling": 1, "Distance": 5)"),
                "/airplanes/0/Price"},
        BadCase{"ZeroDistance",
                PLANE(R"("Price": 0, "speed": 1, "MaxAltitude": 1, "handling": 1, "Distance": 0)"),
                "/airplanes/0/Distance"},
        BadCase{"PriceAsText",
                PLANE(R"("Price": "10", "speed": 1, "MaxAltitude": 1, "handling": 1, "Distance": 5)"),
                "/airplanes/0/Price"},
        BadCase{"MisspeltKey",
                PLANE(R"("Prize": 0, "speed": 1, "MaxAltitude": 1, "handling": 1, "Distance": 5)"),
                "/airplanes/0/Prize"},
        BadCase{"SameNumberTwice", R"({"airplanes": [
            {"AirplaneNumber": 2, "AirplaneName": "A", "model": "a", "Price": 0, "speed": 1, "MaxAltitude": 1, "handling": 1, "Distance": 5},
            {"AirplaneNumber": 2, "AirplaneName": "B", "model": "b", "Price": 0, "speed": 1, "MaxAltitude": 1, "handling": 1, "Distance": 5}]})",
                "/airplanes/1/AirplaneNumber"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(AirplaneData, ReadsARecordAndDefaultsTheFlyableModelToTheDisplayOne) {
  const std::vector<AirplaneRecord> records = ParseAirplanes(kGood, "airplanes.json");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].number, 5);
  // The text has no flyable model, so the display model's id is taken over.
  EXPECT_EQ(records[0].gameplayModel, "breeze");
  EXPECT_FLOAT_EQ(records[0].distance, 13.0f);
}

TEST(AirplaneData, AnUnknownModelIsAnError) {
  // The same text passes in the test above, where no model set is given. Here the set is present
  // but empty, so "breeze" can't be found in it.
  data::AircraftModelSet none;
  EXPECT_THROW(ParseAirplanes(kGood, "airplanes.json", &none), data::DataError);
}

TEST(AirplaneData, TheShippedHangarHasSixDistinctAircraftAndOwnsNumberFive) {
  // The models are loaded first because the aircraft are checked against them: a record naming a
  // model that isn't in the set would throw here.
  const data::AircraftModelSet models =
      data::LoadAircraftModels(AssetPaths::Resolve("data/aircraft_models.json"));
  const std::vector<AirplaneRecord> records =
      LoadAirplanes(AssetPaths::Resolve("data/airplanes.json"), &models);
  ASSERT_GE(records.size(), 6u);
  std::set<std::string> names, modelIds;
  std::set<int> prices;
  std::set<float> distances;
  for (const AirplaneRecord& r : records) {
    names.insert(r.name);
    modelIds.insert(r.model);
    prices.insert(r.price);
    distances.insert(r.distance);
  }
  // A set keeps one copy of equal values, so two aircraft sharing a name would make it smaller
  // than the record list. The same holds for models, prices and distances.
  EXPECT_EQ(names.size(), records.size());
  EXPECT_EQ(modelIds.size(), records.size());
  EXPECT_EQ(prices.size(), records.size());
  EXPECT_EQ(distances.size(), records.size());
  const auto five =
      std::find_if(records.begin(), records.end(), [](const AirplaneRecord& r) { return r.number == 5; });
  ASSERT_NE(five, records.end()) << "the aircraft a new player owns";
}

TEST(LinkData, AddressesMayBeEmptyButNotMissingOrOfTheWrongType) {
  const MenuLinks links =
      ParseLinks(R"({"more_apps": "https://a", "rate_us": "", "privacy_policy": "https://p"})", "links.json");
  EXPECT_EQ(links.MoreApps, "https://a");
  EXPECT_EQ(links.RateUs, "");
  struct Case {
    const char* json;
    const char* path;
  };
  // The cases cover a missing key, a number where text is expected and a key that isn't known.
  // Each must be named by its path, even a key that is absent from the text.
  for (const Case& c :
       {Case{R"({"more_apps": "", "rate_us": ""})", "/privacy_policy"},
        Case{R"({"more_apps": 3, "rate_us": "", "privacy_policy": ""})", "/more_apps"},
        Case{R"({"more_apps": "", "rate_us": "", "privacy_policy": "", "extra": ""})", "/extra"}}) {
    try {
      ParseLinks(c.json, "links.json");
      // A non-fatal failure, so the remaining cases still run after one is wrongly accepted.
      ADD_FAILURE() << c.json;
    } catch (const data::DataError& error) {
      EXPECT_EQ(error.JsonPath(), c.path) << error.what();
    }
  }
  const MenuLinks shipped = LoadLinks(AssetPaths::Resolve("data/links.json"));
  for (const std::string& url : {shipped.MoreApps, shipped.RateUs, shipped.PrivacyPolicy}) {
    // Searching from position 0 backwards can match at the very start alone, so this is a prefix
    // test. It is stricter than the parser: an empty address is accepted there but fails here.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  }
}

TEST(DisplayAircraft, EveryShippedModelBuildsPaintedPartsStandingOnTheRoot) {
  const data::AircraftModelSet models =
      data::LoadAircraftModels(AssetPaths::Resolve("data/aircraft_models.json"));
  // All models are built into one world, so the parts are gathered below each root and not from
  // the whole scene.
  test::TestWorld world;
  for (const data::AircraftModel& model : models.models) {
    SCOPED_TRACE(model.id);
    Entity& root = BuildDisplayAircraft(world.GetScene(), model);
    const std::vector<MeshRenderer*> parts = root.GetComponentsInChildren<MeshRenderer>();
    ASSERT_GE(parts.size(), 3u) << "several colours and materials";
    std::size_t vertices = 0;
    for (MeshRenderer* part : parts) vertices += part->mesh->VertexCount();
    EXPECT_GT(vertices, 200u);
    // The rest height is in the model's own units, so it has to be scaled before it is compared. A
    // rest height of 1.5 at scale 2 would put the child at y = 3.
    EXPECT_NEAR(root.FindChild("Model")->GetTransform().localPosition.y,
                model.RestHeight() * model.display.scale, 1e-4);
  }
}

}  // namespace
}  // namespace sky
