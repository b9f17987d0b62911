// Hostile content files: a number no double holds, nesting deep enough to exhaust the stack of
// anything that walks it, and a file far larger than any asset. Every loader of assets/data must
// answer each with its own error naming the file (and the JSON path when there is one), never a
// crash and never an exception type the game does not catch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/aircraft_tuning.h"
#include "content/data/aircraft_model_data.h"
#include "content/data/mission_object_data.h"
#include "content/data/world_data.h"
#include "content/level_catalog.h"
#include "content/level_layout.h"
#include "content/menu_data.h"
#include "content_test_support.h"
#include "platform/json/json_text.h"

namespace sky {
namespace {

using nlohmann::json;

// Calls one loader on `file` and returns its own error's message; any other exception escapes.
template <class Error>
std::function<std::string(const std::filesystem::path&)> Expect(
    std::function<void(const std::filesystem::path&)> load) {
  return [load](const std::filesystem::path& file) -> std::string {
    try {
      load(file);
    } catch (const Error& error) {
      return error.what();
    }
    return "";
  };
}

struct Loader {
  std::string file;
  std::function<std::string(const std::filesystem::path&)> load;
};

std::vector<Loader> Loaders() {
  using data::DataError;
  return {
      {"world.json", Expect<DataError>([](auto& f) { data::LoadWorldData(f); })},
      {"aircraft_models.json", Expect<DataError>([](auto& f) { data::LoadAircraftModels(f); })},
      {"mission_objects.json", Expect<DataError>([](auto& f) { data::LoadMissionObjects(f); })},
      {"airplanes.json", Expect<DataError>([](auto& f) { LoadAirplanes(f); })},
      {"links.json", Expect<DataError>([](auto& f) { LoadLinks(f); })},
      {"flight_tuning.json", Expect<DataError>([](auto& f) { AircraftTuningSet::Load(f); })},
      {"levels.json", Expect<DataError>([](auto& f) { LevelCatalog::Load(f); })},
      {"levels.json", Expect<DataError>([](auto& f) { LevelLayouts::Load(f); })},
  };
}

// The JSON pointer of the first number in `value`, depth first ("" when there is none).
std::string FirstNumber(const json& value, const std::string& pointer = "") {
  if (value.is_number()) return pointer.empty() ? "/" : pointer;
  if (value.is_object()) {
    for (const auto& [key, member] : value.items())
      if (auto found = FirstNumber(member, pointer + "/" + key); !found.empty()) return found;
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      if (auto found = FirstNumber(value[i], pointer + "/" + std::to_string(i)); !found.empty()) return found;
  }
  return "";
}

class ContentLoaderLimitsTest : public ::testing::Test {
protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_ = [] {
    auto dir = std::filesystem::temp_directory_path() /
               ("sky_limits_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
  }();
};

TEST_F(ContentLoaderLimitsTest, ANumberBeyondADoubleIsReportedAtItsPathInEveryLoader) {
  for (const Loader& loader : Loaders()) {
    SCOPED_TRACE(loader.file);
    json document = data::test::ReadShipped(loader.file);
    // A file without numbers (links.json) gets one in place of its first member.
    std::string pointer = FirstNumber(document);
    if (pointer.empty()) pointer = "/" + document.items().begin().key();
    document[json::json_pointer(pointer)] = "@big@";
    std::string text = document.dump(1);
    text.replace(text.find("\"@big@\""), 7, "1e400");
    const auto file = Write(loader.file, text);
    const std::string message = loader.load(file);
    EXPECT_NE(message.find(file.string() + ": " + pointer + ": number out of range"), std::string::npos)
        << message;
  }
}

TEST_F(ContentLoaderLimitsTest, DeepNestingAndHugeFilesAreRefusedByEveryLoader) {
  const std::string deep = "{\"x\": " + std::string(60000, '[') + std::string(60000, ']') + "}";
  std::string huge = "{\"about\": \"" + std::string(17u << 20, 'x') + "\"}";
  for (const Loader& loader : Loaders()) {
    SCOPED_TRACE(loader.file);
    const auto deepFile = Write(loader.file, deep);
    const std::string deepMessage = loader.load(deepFile);
    EXPECT_EQ(deepMessage.rfind(deepFile.string() + ": /x/0/0/", 0), 0u) << deepMessage.substr(0, 200);
    EXPECT_NE(deepMessage.find("nested deeper than 64 levels"), std::string::npos)
        << deepMessage.substr(0, 200);

    const auto hugeFile = Write(loader.file, huge);
    const std::string hugeMessage = loader.load(hugeFile);
    EXPECT_EQ(hugeMessage.rfind(hugeFile.string() + ": too large", 0), 0u) << hugeMessage;
  }
}

TEST(JsonTextTest, ReportsWhereTheFaultIsAndKeepsEverythingWithinTheLimits) {
  struct Case {
    const char* text;
    const char* path;  // nullptr: parses
    const char* problem;
  };
  const std::string atLimit = std::string(64, '[') + std::string(64, ']');
  const std::string overLimit = std::string(65, '[') + std::string(65, ']');
  const Case cases[] = {
      {atLimit.c_str(), nullptr, ""},
      {overLimit.c_str(),
       "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
       "0/0/0/0/0/0/0/0/0/0/0/0/0/0",
       "nested deeper than 64 levels"},
      {R"({"a": [1, 2, {"b/c": -1e999}]})", "/a/2/b~1c", "number out of range"},
      {R"({"a": [1, 2], "b": [3, 1e400]})", "/b/1", "number out of range"},
      {R"({"a": 18446744073709551616000})", nullptr, ""},  // a large integer is still a double
      {R"({"a": [1, 2,, 3]})", "/a/2", "not valid JSON"},
      {"", "", "not valid JSON"},
      {"[1] [2]", "", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseJsonDocument(c.text);
      EXPECT_EQ(c.path, nullptr);
    } catch (const JsonTextError& error) {
      ASSERT_NE(c.path, nullptr) << error.what();
      EXPECT_EQ(error.JsonPath(), c.path);
      EXPECT_EQ(error.Problem().rfind(c.problem, 0), 0u) << error.Problem();
    }
  }
}

}  // namespace
}  // namespace sky
