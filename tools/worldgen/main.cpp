// skyfarer_worldgen [assets-dir]: writes, from a fixed seed, the terrain height and colour files,
// world.json, aircraft_models.json, mission_objects.json and story_models.json into the assets folder
// (default
// ./assets). Running it twice gives the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "aircraft.h"
#include "mission_objects.h"
#include "story_models.h"
#include "terrain.h"
#include "world_content.h"

int main(int argc, char** argv) {
  using namespace worldgen;
  const std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    std::printf("usage: skyfarer_worldgen [assets-dir]\n");
    return argc > 2 ? 2 : 0;
  }
  try {
    std::filesystem::create_directories(assets / "data");
    const WorldPlan& plan = Plan();
    const Terrain terrain = GenerateTerrain(plan);
    WriteTerrain(terrain, assets);
    WriteJson(WorldJson(plan, terrain), assets / "data" / "world.json");
    WriteJson(AircraftModelsJson(), assets / "data" / "aircraft_models.json");
    WriteJson(MissionObjectsJson(), assets / "data" / "mission_objects.json");
    WriteJson(StoryModelsJson(), assets / "data" / "story_models.json");
    for (const char* file :
         {"world/terrain.r16", "world/terrain_colour.png", "data/world.json", "data/aircraft_models.json",
          "data/mission_objects.json", "data/story_models.json"})
      std::printf("%-28s %8ju bytes\n", file, std::uintmax_t(std::filesystem::file_size(assets / file)));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "skyfarer_worldgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
