/*
 * Converts level and free-flight JSON into plain structs. LevelLayouts::Read takes the levels in
 * file order and files each layout under its ModeNumber, so a mode and index here match the
 * catalog record with the same pair. The helper readers first name the members they accept and
 * then take the values; where a start or finish has two forms, the presence of one member picks
 * the form. Runway names, sky names and model ids are stored as written, without being looked up
 * here.
 */
#include "content/level_layout.h"

#include "content/data/data_node.h"

namespace sky {
namespace {

using data::DataNode;

// Has to equal LevelCatalog::kModeCount, or one of the two readers would refuse a mode that the
// other accepts.
constexpr int kModes = 6;

LayoutPoint ReadPoint(const DataNode& node) {
  node.ExpectObject({"position", "heading"});
  return {node.Vec3("position"), node.NumberOr("heading", 0.0f)};
}

LevelLayout ReadLayout(const DataNode& node) {
  node.ExpectObject({"start", "show_objective", "sky", "aircraft", "route", "finish", "opponents", "drops",
                     "collectibles", "passengers"});
  LevelLayout layout;
  const DataNode start = node.Member("start");
  // The runway form is tested first, so an object with both "runway" and "position" is refused
  // instead of half read. A runway start leaves startInAir unset, which is what StartsInAir tests.
  if (start.Has("runway")) {
    start.ExpectObject({"runway"});
    layout.startRunway = start.String("runway");
  } else {
    layout.startInAir = ReadPoint(start);
  }
  layout.showObjective = node.BoolOr("show_objective", true);
  layout.sky = node.StringOr("sky", "");
  layout.aircraft = node.StringOr("aircraft", "");
  // The minimum of one ring also keeps the upper limit of a drop's `after` from falling to -1.
  for (const DataNode& point : node.Array("route", 1)) layout.route.push_back(point.AsVec3());
  const DataNode finish = node.Member("finish");
  if (finish.Has("landing")) {
    finish.ExpectObject({"landing"});
    layout.finishRunway = finish.String("landing");
  } else {
    finish.ExpectObject({"position"});
    layout.finishGate = finish.Vec3("position");
  }
  for (const DataNode& o : node.ArrayOrEmpty("opponents")) {
    o.ExpectObject({"aircraft", "speed", "offset"});
    layout.opponents.push_back(
        {o.String("aircraft"), o.PositiveNumber("speed"), o.Vec3Or("offset", glm::vec3(0.0f))});
  }
  for (const DataNode& d : node.ArrayOrEmpty("drops")) {
    d.ExpectObject({"after", "count", "start_delay", "delay_between"});
    DropLayout drop;
    // Depends on the route having been read above: with 4 rings, `after` may be 0 to 3.
    drop.after = d.Integer("after", 0, static_cast<int>(layout.route.size()) - 1);
    drop.count = d.Integer("count", 1, 10);
    // The defaults come from DropLayout's own initialisers, so changing them there changes what an
    // omitted member means.
    drop.startDelay = d.NonNegativeNumberOr("start_delay", drop.startDelay);
    drop.delayBetween = d.NonNegativeNumberOr("delay_between", drop.delayBetween);
    layout.drops.push_back(drop);
  }
  for (const DataNode& c : node.ArrayOrEmpty("collectibles")) {
    c.ExpectObject({"kind", "position"});
    layout.collectibles.push_back({c.Choice<CollectibleKind>("kind",
                                                             {{"star", CollectibleKind::Star},
                                                              {"wing", CollectibleKind::Wing},
                                                              {"mine", CollectibleKind::Mine}},
                                                             "collectible kind"),
                                   c.Vec3("position")});
  }
  for (const DataNode& p : node.ArrayOrEmpty("passengers")) layout.passengers.push_back(p.AsVec3());
  return layout;
}

FreeFlightLayout ReadFreeFlight(const DataNode& node) {
  node.ExpectObject({"name", "spawn", "start_in_air", "sky", "mission_points"});
  FreeFlightLayout map;
  map.name = node.String("name");
  map.spawn = ReadPoint(node.Member("spawn"));
  map.startInAir = node.BoolOr("start_in_air", true);
  map.sky = node.StringOr("sky", "");
  bool offered[5] = {};
  // Five is only the minimum length. Five points that are all Racing pass here and fail in the
  // check after the loop; repeated types are kept as further points.
  for (const DataNode& p : node.Array("mission_points", 5)) {
    p.ExpectObject({"type", "offset"});
    MissionPointLayout point;
    point.type = p.Choice<data::MissionType>("type",
                                             {{"PickAndDrop", data::MissionType::PickAndDrop},
                                              {"Bonus", data::MissionType::Bonus},
                                              {"Racing", data::MissionType::Racing},
                                              {"Rescue", data::MissionType::Rescue},
                                              {"AirDrop", data::MissionType::AirDrop}},
                                             "mission type");
    point.offset = p.Vec3("offset");
    offered[static_cast<int>(point.type)] = true;
    map.missionPoints.push_back(point);
  }
  // Stops at the first type that was not offered, so the error names one missing type at a time.
  for (data::MissionType type : data::kMissionTypes) {
    if (!offered[static_cast<int>(type)]) {
      node.FailAt("mission_points", "no mission point of type " + std::string(data::MissionTypeName(type)));
    }
  }
  return map;
}

}  // namespace

LevelLayouts LevelLayouts::Read(const DataNode& root) {
  LevelLayouts layouts;
  // Creates all the mode lists up front, so the index below is valid for each accepted ModeNumber
  // and a mode without levels is simply empty.
  layouts.byMode.resize(kModes);
  for (const DataNode& level : root.Array("levels")) {
    const int mode = level.Integer("ModeNumber", 0, kModes - 1);
    // The catalog permits this member but does not require it, so its presence is enforced here.
    // Skipping such a record would shift the mode's later layouts down by one against their
    // catalog records.
    if (!level.Has("layout")) level.FailAt("layout", "every level needs a layout");
    layouts.byMode[mode].push_back(ReadLayout(level.Member("layout")));
  }
  for (const DataNode& map : root.Array("free_flight", 1)) layouts.freeFlight.push_back(ReadFreeFlight(map));
  return layouts;
}

// The bound is the size of byMode, not kModes, because a default-constructed LevelLayouts has no
// mode lists at all. The pointer refers into this object's vectors, so it must not be kept beyond
// them.
const LevelLayout* LevelLayouts::Find(int mode, int index) const {
  if (mode < 0 || mode >= static_cast<int>(byMode.size())) return nullptr;
  if (index < 0 || index >= static_cast<int>(byMode[mode].size())) return nullptr;
  return &byMode[mode][index];
}

LevelLayouts LevelLayouts::Load(const std::filesystem::path& file) {
  const nlohmann::json document = data::ReadJsonFile(file);
  return Read(DataNode(document, file.string()));
}

LevelLayouts LevelLayouts::Parse(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json document = data::ParseJsonText(jsonText, fileName);
  return Read(DataNode(document, fileName));
}

}  // namespace sky
