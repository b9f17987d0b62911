// The settings file: what is written reads back the same, and a file that cannot be used gives the
// defaults, says what was wrong where, keeps the player's file aside and leaves the player data be.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "settings/settings_service.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// Round-trips GameSettings through a JSON file, first with SaveSettingsFile and LoadSettingsFile
// directly, then through a SettingsService given the path. Good files are compared as whole
// values, a missing file quietly means defaults, and a broken one must yield defaults plus a
// message naming the file and the place in it. ReadAll and Write go around the loader, so a test
// can plant and inspect raw text. Files live under the data folder of each test's own TestWorld.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An output stream does not create folders, so they are made first. The temporary stream closes at
// the end of its statement, so the text is in the file before a service opens it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A field that saving or loading dropped would come back as its default, and the equality check
// catches that wherever the value here differs from the default.
GameSettings Unusual() {
  GameSettings s;
  s.musicVolume = 0.3f;
  s.effectsVolume = 0.65f;
  s.mute = true;
  s.invertPitch = true;
  s.keyboardSensitivity = 2.5f;
  s.padDeadZone = 0.4f;
  s.padSensitivity = 0.5f;
  s.touchDeadZone = 0.1f;
  s.touchSensitivity = 1.75f;
  s.qualityTier = 1;
  s.dynamicResolution = false;
  s.interfaceSize = 1.2f;
  s.fullScreen = true;
  s.frameCap = GameSettings::kFrameCapNone;
  s.showGhost = false;
  s.controls.BindKey("rocket", 0, Key::G);
  s.controls.BindPad("camera", GamepadButton::DpadLeft);
  return s;
}

TEST(SettingsFile, EverySettingReadsBackAsWritten) {
  TestWorld world;
  // The test does not make these nested folders itself, so the save has to succeed without them
  // being prepared.
  const auto file = world.DataDir() / "config" / "skyfarer" / "settings.json";
  std::string error;
  ASSERT_TRUE(SaveSettingsFile(file, Unusual(), error)) << error;
  const LoadedSettings loaded = LoadSettingsFile(file);
  EXPECT_EQ(loaded.problem, "");
  EXPECT_EQ(loaded.settings, Unusual());
  // Another frame cap and quality word, for the other spellings.
  GameSettings other;
  // A numeric cap takes the place of kFrameCapNone. This save also overwrites the earlier file, so
  // any value left over from it would break the comparison.
  other.frameCap = 144;
  ASSERT_TRUE(SaveSettingsFile(file, other, error));
  EXPECT_EQ(LoadSettingsFile(file).settings, other);
}

TEST(SettingsFile, NoFileYetIsTheDefaultsWithNothingToReport) {
  TestWorld world;
  const LoadedSettings loaded = LoadSettingsFile(world.DataDir() / "none" / "settings.json");
  EXPECT_EQ(loaded.problem, "");
  EXPECT_EQ(loaded.settings, GameSettings{});
}

// One unusable file: name becomes the test's suffix, so it must be a valid identifier part, and
// problem is matched exactly, not as a fragment.
struct BadCase {
  const char* name;
  const char* text;
  const char* problem;  // after "<file>: "
};

class BadSettingsFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSettingsFile, GivesTheDefaultsKeepsTheFileAsideAndLeavesThePlayerData) {
  TestWorld world;
  world.Store().SetInt("Gold", 1234);
  const auto file = world.DataDir() / "config" / "settings.json";
  // The text must be in place before the service is built, because the constructor alone loads,
  // reports, sets the file aside and writes the defaults; no Change call follows.
  Write(file, GetParam().text);

  SettingsService service(world.GetRuntime(), file);
  EXPECT_EQ(service.Current(), GameSettings{});
  EXPECT_EQ(service.StartProblem(), file.string() + ": " + GetParam().problem);
  EXPECT_EQ(ReadAll(file.string() + ".bad"), GetParam().text) << "the player's own file is kept to look at";
  EXPECT_EQ(LoadSettingsFile(file).problem, "") << "replaced by the defaults";
  EXPECT_EQ(LoadSettingsFile(file).settings, GameSettings{});
  world.ReopenStore();
  EXPECT_EQ(world.Store().GetInt("Gold", 0), 1234);
}

// A problem inside the document starts with the path to the offending value, down to an array
// index as in keys/0; a wrong top level has no path. In NotJson the text is 10 characters long, so
// the parser meets the end at column 11. That case also contains the JSON library's own wording
// and has to follow it if the wording changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFile,
    ::testing::Values(
        BadCase{"NotJson", "{\"audio\": ",
                "/audio: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 11: "
                "syntax error "
                "while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BadCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadCase{"WrongType", R"({"audio": {"music": "loud"}})", "/audio/music: not a number"},
        BadCase{"OutOfRange", R"({"display": {"interface_size": 3}})",
                "/display/interface_size: 3 is outside 0.75..1.25"},
        BadCase{"BadWord", R"({"display": {"quality": "ultra"}})",
                "/display/quality: \"ultra\" is not \"auto\" or a whole number 0..4"},
        BadCase{"BadGroup", R"({"controls": {"gamepad": 5}})", "/controls/gamepad: not an object"},
        BadCase{"BadBinding", R"({"controls": {"bindings": {"rocket": {"keys": ["Warp"]}}}})",
                "/controls/bindings/rocket/keys/0: not a key name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, AnUnreadableFileIsReportedAndReplaced) {
  TestWorld world;
  const auto file = world.DataDir() / "config" / "settings.json";
  std::filesystem::create_directories(file);  // a folder where the file should be
  SettingsService service(world.GetRuntime(), file);
  // Only the path is looked for, since the rest of the message may depend on the system.
  EXPECT_NE(service.StartProblem().find(file.string()), std::string::npos) << service.StartProblem();
  EXPECT_EQ(service.Current(), GameSettings{});
  // The folder must have given way to a real file, not merely been reported.
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(SettingsFile, EveryChangeIsWrittenAndAResetWritesTheDefaults) {
  TestWorld world;
  const auto file = world.DataDir() / "config" / "settings.json";
  {
    // The inner scope ends the first service before the second one starts, so the values can reach
    // it only through the file.
    SettingsService service(world.GetRuntime(), file);
    service.Set(Unusual());
  }
  SettingsService again(world.GetRuntime(), file);
  EXPECT_EQ(again.Current(), Unusual()) << "as a restart reads it";
  again.ResetToDefaults();
  // Read while the service is still alive, so the defaults must be on disk by the time the reset
  // returns, not when the service is destroyed.
  EXPECT_EQ(LoadSettingsFile(file).settings, GameSettings{});
}

}  // namespace
}  // namespace sky::test
