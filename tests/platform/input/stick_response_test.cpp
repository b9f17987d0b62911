// The stick response file: read as written, and a bad value named by its JSON path.
#include "platform/input/stick_response.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

// Parse is handed the JSON text itself; the file name beside it opens nothing here and is expected
// back in the error messages.
TEST(StickResponseTest, ReadsTheFileAndNamesABadValueByItsPath) {
  const StickResponse r = StickResponse::Parse(
      R"({"keyboard": {"rise_per_second": 0.4, "return_per_second": 3}, "gamepad": {"dead_zone": 0.1, "exponent": 2},)"
      R"( "buttons": {"pitch_deflection": 0.4, "roll_deflection": 0.6}})",
      "controls.json");
  EXPECT_FLOAT_EQ(r.keyRisePerSecond, 0.4f);
  EXPECT_FLOAT_EQ(r.keyReturnPerSecond, 3.0f);
  EXPECT_FLOAT_EQ(r.padDeadZone, 0.1f);
  EXPECT_FLOAT_EQ(r.padExponent, 2.0f);
  EXPECT_FLOAT_EQ(r.buttonPitch, 0.4f);
  EXPECT_FLOAT_EQ(r.buttonRoll, 0.6f);

  // `names` is the piece of text that the error message for `json` has to contain.
  struct Bad {
    const char* json;
    const char* names;
  };
  // The cases run through a missing key, a number out of range (a dead zone of 1.5), a string
  // where a number belongs, a missing section, a deflection of 0 and JSON that is cut off. The
  // last has no value to point at, so its expected text is just the file name.
  for (
      const Bad& bad : {
          Bad{R"({"keyboard": {"return_per_second": 3}, "gamepad": {"dead_zone": 0.1, "exponent": 2}})",
              "/keyboard/rise_per_second"},
          Bad{R"({"keyboard": {"rise_per_second": 0.4, "return_per_second": 3}, "gamepad": {"dead_zone": 1.5, "exponent": 2}})",
              "/gamepad/dead_zone"},
          Bad{R"({"keyboard": {"rise_per_second": "fast", "return_per_second": 3}, "gamepad": {}})",
              "/keyboard/rise_per_second"},
          Bad{R"({"keyboard": {"rise_per_second": 0.4, "return_per_second": 3}, "gamepad": {"dead_zone": 0.1, "exponent": 2}})",
              "/buttons/pitch_deflection"},
          Bad{R"({"keyboard": {"rise_per_second": 0.4, "return_per_second": 3}, "gamepad": {"dead_zone": 0.1, "exponent": 2},)"
              R"( "buttons": {"pitch_deflection": 0.5, "roll_deflection": 0}})",
              "/buttons/roll_deflection"},
          Bad{"[1, 2", "controls.json"},
      }) {
    try {
      StickResponse::Parse(bad.json, "controls.json");
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run. An exception that is not a std::runtime_error is not caught here and ends the test.
      ADD_FAILURE() << "accepted " << bad.json;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(bad.names), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("controls.json"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace sky::test
