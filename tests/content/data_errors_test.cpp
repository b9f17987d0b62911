// Broken data is reported by file and JSON path, never read as a default or a crash. Each case
// breaks one value of a shipped file and checks the error points at it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "content/data/aircraft_model_data.h"
#include "content/data/mission_object_data.h"
#include "content/data/world_data.h"
#include "content_test_support.h"

namespace sky::data {
namespace {

using nlohmann::json;

// Chooses both the shipped file a case starts from and the parser that reads it back, so a new
// value needs a branch in `FileName` and in `ParseError`.
enum class File { World, Aircraft, Mission };

// Gives the bare file name. The same result opens the shipped file and builds the label the errors
// are compared with, so the two can't drift apart.
std::string FileName(File file) {
  switch (file) {
    case File::World:
      return "world.json";
    case File::Aircraft:
      return "aircraft_models.json";
    case File::Mission:
      return "mission_objects.json";
  }
  return "";
}

// Parses `document` as `file` would be; returns the error, or nothing when it loads.
std::optional<DataError> ParseError(File file, const json& document) {
  // The label the parser is to quote in its errors; the checks compare `File()` and the start of
  // `what()` with it.
  const std::string name = "assets/data/" + FileName(file);
  try {
    switch (file) {
      case File::World:
        // The edited document is turned back into text so that it goes through the parser's text
        // entry. The parsed result is dropped, since only a throw matters here.
        ParseWorldData(document.dump(), name);
        break;
      case File::Aircraft:
        ParseAircraftModels(document.dump(), name);
        break;
      case File::Mission:
        ParseMissionObjects(document.dump(), name);
        break;
    }
  } catch (const DataError& error) {
    // Only `DataError` is caught. An exception of another type, such as one from the JSON library,
    // leaves this function and fails the test instead of passing for a proper report.
    return error;
  }
  return std::nullopt;
}

// The JSON pointer of the first part (depth first) of aircraft model 0 with `role`.
std::string FirstPartWithRole(const json& parts, const std::string& pointer, const std::string& role) {
  // Tests a part, then everything below it, before moving to its next sibling. A match in the
  // second child of part 0 comes back as "/models/0/parts/0/children/1".
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string here = pointer + "/" + std::to_string(i);
    // A part with no role reads as an empty string, so `role` must not be empty or the first part
    // without one would match.
    if (parts[i].value("role", "") == role) return here;
    if (parts[i].contains("children")) {
      const std::string found = FirstPartWithRole(parts[i]["children"], here + "/children", role);
      // An empty string can stand for "not found" because a real result holds at least a slash and
      // an index.
      if (!found.empty()) return found;
    }
  }
  return "";
}

// The role must exist in model 0. An empty result used as a JSON pointer means the whole document,
// so a caller would edit the root object instead of a part.
std::string ModelZeroPart(const json& doc, const std::string& role) {
  return FirstPartWithRole(doc["models"][0]["parts"], "/models/0/parts", role);
}

// One break and the report it must cause. `breakIt` edits the document in place and returns the
// expected path from the same lambda, which keeps the edit and the path side by side.
struct Case {
  const char* description;
  File file;
  // Breaks the document; returns the JSON path the error must name.
  std::function<std::string(json&)> breakIt;
  const char* problem;  // part of the message
};

// Every case runs against its own copy of the shipped data, so the indexes used below depend on
// what those files contain and on their order.
TEST(DataErrors, EachBrokenValueIsNamedByFileAndJsonPath) {
  const std::vector<Case> cases = {
      {"missing key", File::World,
       [](json& d) {
         // A missing key is reported at the path it would have had, although no value stands there
         // any more.
         d["runways"][2].erase("length");
         return std::string("/runways/2/length");
       },
       "missing required key"},
      {"negative length", File::World,
       [](json& d) {
         d["runways"][2]["length"] = -5;
         return std::string("/runways/2/length");
       },
       "expected a positive number"},
      {"text where a number belongs", File::World,
       [](json& d) {
         d["sea"]["height"] = "low";
         return std::string("/sea/height");
       },
       "expected a number, found a string"},
      {"misspelt key", File::World,
       [](json& d) {
         // Adds a stray key without removing a correct one, so no required key goes missing and
         // the unknown name is the only fault.
         d["terrain"]["hieght_step"] = 0.5;
         return std::string("/terrain/hieght_step");
       },
       "unknown key"},
      {"wall tag with the wrong case", File::World,
       [](json& d) {
         // Differs from the expected tag only in the case of the "L" near the end, so the
         // comparison has to be case-sensitive.
         d["map_edge"]["walls"][1]["tag"] = "EndOfTerrainOld";
         return std::string("/map_edge/walls/1/tag");
       },
       "expected the tag \"EndOfTerrainOLd\""},
      {"landing zone without its tag", File::World,
       [](json& d) {
         d["runways"][0]["landing_zone"].erase("tag");
         return std::string("/runways/0/landing_zone/tag");
       },
       "missing required key"},
      {"too few runways", File::World,
       [](json& d) {
         // Drops below three only if the shipped file has exactly three runways; with a fourth
         // one, this case would have to erase more. The error names the list, as no single entry
         // is at fault.
         d["runways"].erase(2);
         return std::string("/runways");
       },
       "expected at least 3 entries"},
      {"prop of a model that does not exist", File::World,
       [](json& d) {
         d["props"][3]["model"] = "castle";
         return std::string("/props/3/model");
       },
       "no prop model \"castle\""},
      {"fog that ends before it starts", File::World,
       [](json& d) {
         // Breaks the rule only while the shipped fog of this sky starts at 10 or farther; the
         // path names the end, not the start.
         d["skies"][1]["fog"]["end"] = 10;
         return std::string("/skies/1/fog/end");
       },
       "fog must end beyond where it starts"},
      {"sky change to an unknown sky", File::World,
       [](json& d) {
         d["sky_changes"][0]["sky"] = "night";
         return std::string("/sky_changes/0/sky");
       },
       "no sky named \"night\""},
      {"waypoint with two coordinates", File::World,
       [](json& d) {
         // The path stops at the waypoint itself: the length of the array is wrong, not one of its
         // numbers.
         d["runways"][1]["approach"][2] = json::array({1, 2});
         return std::string("/runways/1/approach/2");
       },
       "expected an array of 3 numbers"},
      {"unknown roof", File::World,
       [](json& d) {
         d["town"]["buildings"][5]["roof"] = "thatch";
         return std::string("/town/buildings/5/roof");
       },
       "unknown roof kind \"thatch\""},
      {"unknown primitive", File::Aircraft,
       [](json& d) {
         d["models"][0]["parts"][0]["primitive"] = "cube";
         return std::string("/models/0/parts/0/primitive");
       },
       "unknown primitive \"cube\""},
      {"unknown role", File::Aircraft,
       [](json& d) {
         d["models"][0]["parts"][0]["role"] = "wingtip";
         return std::string("/models/0/parts/0/role");
       },
       "unknown role \"wingtip\""},
      {"negative size", File::Aircraft,
       [](json& d) {
         // Only the middle number is bad, yet the path names the whole `size` array.
         d["models"][0]["parts"][0]["size"][1] = -1;
         return std::string("/models/0/parts/0/size");
       },
       "positive"},
      {"colour channel above 1", File::Aircraft,
       [](json& d) {
         // Only the second channel, 1.5, is out of range; as with `size`, the path names the array
         // and not the channel.
         d["models"][3]["livery"]["trim"] = json::array({0.2, 1.5, 0.2});
         return std::string("/models/3/livery/trim");
       },
       "expected colour channels from 0 to 1"},
      {"unknown livery slot", File::Aircraft,
       [](json& d) {
         d["models"][0]["parts"][0]["colour"] = "tertiary";
         return std::string("/models/0/parts/0/colour");
       },
       "unknown livery slot"},
      {"propeller aircraft without its blur disc", File::Aircraft,
       [](json& d) {
         // The part stays in place without its role. The error is expected on the parts list,
         // because a role that nothing carries belongs to no single part. Model 0 must have such a
         // part for this to work.
         d[json::json_pointer(ModelZeroPart(d, "propeller_blur"))].erase("role");
         return std::string("/models/0/parts");
       },
       "\"propeller_blur\""},
      {"model without a rudder", File::Aircraft,
       [](json& d) {
         // The pointer is kept before anything is erased: once the role is gone, a second search
         // by role could not find this part again.
         const std::string rudder = ModelZeroPart(d, "rudder");
         d[json::json_pointer(rudder)].erase("role");
         d[json::json_pointer(rudder)].erase("deflection");
         return std::string("/models/0/parts");
       },
       "\"rudder\""},
      {"control surface that does not move", File::Aircraft,
       [](json& d) {
         // The aileron may be nested at any depth, so the expected path is built from the pointer
         // that was found and not written out by hand.
         const std::string aileron = ModelZeroPart(d, "aileron_left");
         d[json::json_pointer(aileron)]["deflection"] = 0;
         return aileron + "/deflection";
       },
       "non-zero deflection"},
      {"part name used twice", File::Aircraft,
       [](json& d) {
         // The later of the two parts is the one reported, since the name is still new when part 0
         // uses it.
         d["models"][0]["parts"][1]["name"] = d["models"][0]["parts"][0]["name"];
         return std::string("/models/0/parts/1/name");
       },
       "used twice"},
      {"wheel record naming a part that is no wheel", File::Aircraft,
       [](json& d) {
         d["models"][1]["wheels"][0]["part"] = "fuselage";
         return std::string("/models/1/wheels/0/part");
       },
       "is not a wheel"},
      {"two wheels only", File::Aircraft,
       [](json& d) {
         // Each erase moves the remaining wheels down, so index 0 is a different wheel each time.
         // Three erases leave fewer than three wheels only if the model ships with at most five.
         d["models"][2]["wheels"].erase(0);
         d["models"][2]["wheels"].erase(0);
         d["models"][2]["wheels"].erase(0);
         return std::string("/models/2/wheels");
       },
       "expected at least 3 entries"},
      {"second mission point of one type", File::Mission,
       [](json& d) {
         std::size_t last = 0;
         // Picks the last mission point, so that the Racing point it duplicates comes earlier in
         // the list and the edited one counts as the second.
         for (std::size_t i = 0; i < d["objects"].size(); ++i)
           if (d["objects"][i]["kind"] == "mission_point") last = i;
         d["objects"][last]["mission_type"] = "Racing";
         return "/objects/" + std::to_string(last) + "/mission_type";
       },
       "a second mission point for Racing"},
      {"livery slot on a mission object", File::Mission,
       [](json& d) {
         d["objects"][0]["parts"][0]["colour"] = "primary";
         return std::string("/objects/0/parts/0/colour");
       },
       "livery slots are for aircraft only"},
      {"finish gate whose trigger is not tagged", File::Mission,
       [](json& d) {
         // Every finish gate loses its tag, while the path returned is that of the first one,
         // where the error is expected. It ends at the trigger, unlike the landing zone case,
         // whose path goes on to the missing tag.
         for (auto& o : d["objects"])
           if (o["kind"] == "finish_gate") o["trigger"].erase("tag");
         for (std::size_t i = 0; i < d["objects"].size(); ++i)
           if (d["objects"][i]["kind"] == "finish_gate") return "/objects/" + std::to_string(i) + "/trigger";
         // Matches no JSON pointer, so a file without a finish gate fails the path check.
         return std::string("?");
       },
       "\"Finish\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // Read again for each case, so one break never carries over into the next.
    json document = test::ReadShipped(FileName(c.file));
    const std::string path = c.breakIt(document);
    const std::optional<DataError> error = ParseError(c.file, document);
    // Has to be fatal, because the lines below dereference the error. It ends the whole test, so
    // the cases after a failing one are not run.
    ASSERT_TRUE(error.has_value()) << "loaded without complaint";
    EXPECT_EQ(error->File(), "assets/data/" + FileName(c.file));
    EXPECT_EQ(error->JsonPath(), path) << error->what();
    EXPECT_NE(std::string(error->what()).find(c.problem), std::string::npos) << error->what();
    // Searching backwards from position 0 makes this a "starts with" check. For the sea case the
    // message must begin "assets/data/world.json: /sea/height: ".
    EXPECT_EQ(std::string(error->what()).rfind("assets/data/" + FileName(c.file) + ": " + path + ": ", 0), 0u)
        << error->what();
  }
}

TEST(DataErrors, UnreadableFilesAreNamed) {
  const auto dir = std::filesystem::temp_directory_path() / "skyfarer_content_data_test";
  std::filesystem::create_directories(dir);
  const auto truncated = dir / "truncated.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens it. It stops after a comma inside an open object.
  std::ofstream(truncated) << R"({"models": [{"id": "x",)";

  struct FileCase {
    const char* description;
    std::filesystem::path file;
    // The lambdas discard what the loaders return, which lets all three share one signature.
    std::function<void(const std::filesystem::path&)> load;
    const char* problem;
  };
  const std::vector<FileCase> cases = {
      {"missing world file", dir / "absent.json", [](const auto& f) { LoadWorldData(f); },
       "cannot open the file"},
      {"truncated aircraft file", truncated, [](const auto& f) { LoadAircraftModels(f); }, "not valid JSON"},
      {"truncated mission file", truncated, [](const auto& f) { LoadMissionObjects(f); }, "not valid JSON"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.description);
    try {
      c.load(c.file);
      // Non-fatal on purpose of the loop: the remaining cases still run and the folder is still
      // removed at the end.
      ADD_FAILURE() << "loaded without complaint";
    } catch (const DataError& error) {
      // These loaders take a real path, and the error must repeat it in full rather than a label
      // such as "assets/data/...".
      EXPECT_EQ(error.File(), c.file.string());
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sky::data
