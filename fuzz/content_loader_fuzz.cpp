// libFuzzer target for one loader of assets/data, chosen at build time by SKY_FUZZ_FILE (the
// file's name, e.g. "world.json"). Any input must end in the loader's own error or a loaded
// result: another exception, a crash, a hang or a leak is a finding.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/aircraft_tuning.h"
#include "content/data/aircraft_model_data.h"
#include "content/data/mission_object_data.h"
#include "content/data/world_data.h"
#include "content/level_catalog.h"
#include "content/level_layout.h"
#include "content/menu_data.h"

namespace {

constexpr std::string_view kFile = SKY_FUZZ_FILE;

void Load(std::string_view text) {
  using namespace sky;
  const std::string name = "assets/data/" + std::string(kFile);
  if (kFile == "world.json") {
    data::ParseWorldData(text, name);
  } else if (kFile == "aircraft_models.json") {
    data::ParseAircraftModels(text, name);
  } else if (kFile == "mission_objects.json") {
    data::ParseMissionObjects(text, name);
  } else if (kFile == "airplanes.json") {
    ParseAirplanes(text, name);
  } else if (kFile == "links.json") {
    ParseLinks(text, name);
  } else if (kFile == "flight_tuning.json") {
    AircraftTuningSet::Parse(text, name);
  } else if (kFile == "levels.json") {
    // Both readers of the file: the records and their layouts.
    try {
      LevelCatalog::Parse(text, name);
    } catch (const data::DataError&) {
    }
    LevelLayouts::Parse(text, name);
  } else {
    std::fprintf(stderr, "no loader for %s\n", std::string(kFile).c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // loaders log what they skip; millions of lines help no one
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Load(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const sky::data::DataError&) {
  }
  return 0;
}
