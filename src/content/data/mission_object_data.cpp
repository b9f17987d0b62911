/*
 * Reads the mission objects from JSON and enforces the rules that tie their fields together. Both
 * entry points obtain a document and hand its root to ParseSet, which parses the objects one at a
 * time, checks each against those before it, and finally checks that the set is complete. Any
 * fault throws, so a caller gets either a full set or none. The lookups on the finished set are
 * linear scans in file order.
 */
#include "content/data/mission_object_data.h"

#include <set>

#include "content/data/data_node.h"

namespace sky::data {
namespace {

// Drives three things: parsing a kind, listing the accepted names in an error, and the
// completeness check in ParseSet. A kind added here therefore becomes required in the file.
constexpr std::pair<std::string_view, MissionObjectKind> kKinds[] = {
    {"checkpoint_ring", MissionObjectKind::CheckpointRing},
    {"finish_gate", MissionObjectKind::FinishGate},
    {"mission_point", MissionObjectKind::MissionPoint},
    {"drop_zone", MissionObjectKind::DropZone},
    {"crate", MissionObjectKind::Crate},
    {"parachute", MissionObjectKind::Parachute},
    {"passenger", MissionObjectKind::Passenger},
    {"star", MissionObjectKind::Star},
    {"wing", MissionObjectKind::Wing},
    {"mine", MissionObjectKind::Mine},
};

MissionObjectKind ParseKind(const DataNode& node) {
  const std::string text = node.String("kind");
  for (const auto& [name, kind] : kKinds)
    if (name == text) return kind;
  std::string expected;
  for (const auto& entry : kKinds) expected += (expected.empty() ? "" : ", ") + std::string(entry.first);
  node.FailAt("kind", "unknown mission object kind \"" + text + "\" (expected one of " + expected + ")");
}

// Heading and tag are optional, but a tag that is present must not be empty, because StringOr
// reads it through String.
BoxVolume ParseTrigger(const DataNode& node) {
  node.ExpectObject({"centre", "size", "heading", "tag"});
  return {node.Vec3("centre"), node.PositiveVec3("size"), node.NumberOr("heading", 0.0f),
          node.StringOr("tag", "")};
}

MissionObject ParseObject(const DataNode& node) {
  node.ExpectObject(
      {"id", "kind", "mission_type", "parts", "trigger", "collider", "mass", "spin", "accent_colour"});
  MissionObject o;
  o.id = node.String("id");
  // Parsed early because the rules for mission type and trigger below depend on it.
  o.kind = ParseKind(node);
  if (o.kind == MissionObjectKind::MissionPoint) {
    o.missionType = node.Choice<MissionType>("mission_type",
                                             {{"PickAndDrop", MissionType::PickAndDrop},
                                              {"Bonus", MissionType::Bonus},
                                              {"Racing", MissionType::Racing},
                                              {"Rescue", MissionType::Rescue},
                                              {"AirDrop", MissionType::AirDrop}},
                                             "mission type");
  } else if (node.Has("mission_type")) {
    // Refused and not ignored, so a wrongly chosen kind shows up.
    node.FailAt("mission_type", "only mission points have a mission type");
  }
  o.parts = ParsePartTrees(node, "parts", false);
  if (node.Has("trigger")) {
    o.hasTrigger = true;
    o.trigger = ParseTrigger(node.Member("trigger"));
  }
  // One message covers both a missing trigger and a wrong tag; the tag is read only when a trigger
  // exists.
  if (o.kind == MissionObjectKind::FinishGate && (!o.hasTrigger || o.trigger.tag != "Finish"))
    node.FailAt("trigger", "the finish gate needs a trigger tagged \"Finish\"");
  // Crates, parachutes, passengers and mines are left out, so their trigger is optional.
  const bool flownThrough =
      o.kind == MissionObjectKind::CheckpointRing || o.kind == MissionObjectKind::FinishGate ||
      o.kind == MissionObjectKind::MissionPoint || o.kind == MissionObjectKind::DropZone ||
      o.kind == MissionObjectKind::Star || o.kind == MissionObjectKind::Wing;
  if (flownThrough && !o.hasTrigger) node.FailAt("trigger", "missing required key");
  // Without this member the collider fields keep their defaults, including a size of 1, so
  // hasCollider has to be tested before they are used.
  if (node.Has("collider")) {
    const DataNode collider = node.Member("collider");
    collider.ExpectObject({"centre", "size"});
    o.hasCollider = true;
    o.colliderCentre = collider.Vec3("centre");
    o.colliderSize = collider.PositiveVec3("size");
  }
  o.mass = node.NonNegativeNumberOr("mass", 0.0f);
  // Depends on the collider having been read above. A mass of 0, also the default, needs none.
  if (o.mass > 0.0f && !o.hasCollider) node.FailAt("collider", "an object with mass needs a collider");
  o.spinDegreesPerSecond = node.NumberOr("spin", 0.0f);
  o.accentColour = node.Colour("accent_colour");
  return o;
}

MissionObjectSet ParseSet(const DataNode& root) {
  root.ExpectObject({"about", "objects"});
  MissionObjectSet set;
  std::set<std::string> ids;
  const auto objects = root.Array("objects", 1);
  for (const DataNode& node : objects) {
    set.objects.push_back(ParseObject(node));
    // insert reports false in second when the id is already in the set.
    if (!ids.insert(set.objects.back().id).second) node.FailAt("id", "object id used twice");
    const MissionObject& added = set.objects.back();
    if (added.kind == MissionObjectKind::MissionPoint) {
      // Stops one short of the end because the last entry is the object just added, which would
      // otherwise match itself. With three objects, i takes 0 and 1.
      for (std::size_t i = 0; i + 1 < set.objects.size(); ++i)
        if (set.objects[i].kind == MissionObjectKind::MissionPoint &&
            set.objects[i].missionType == added.missionType)
          node.FailAt("mission_type",
                      "a second mission point for " + std::string(MissionTypeName(added.missionType)));
    }
  }
  // A missing object has no path of its own, so these faults are reported at /objects.
  const DataNode objectsNode = root.Member("objects");
  for (const auto& [name, kind] : kKinds)
    if (!set.FindKind(kind)) objectsNode.Fail("no object of kind \"" + std::string(name) + "\"");
  // Together with the duplicate check in the loop, this leaves exactly one mission point per type.
  for (MissionType type : kMissionTypes)
    if (!set.MissionPoint(type))
      objectsNode.Fail("no mission point for " + std::string(MissionTypeName(type)));
  return set;
}

}  // namespace

std::string_view MissionTypeName(MissionType type) {
  switch (type) {
    case MissionType::PickAndDrop:
      return "PickAndDrop";
    case MissionType::Bonus:
      return "Bonus";
    case MissionType::Racing:
      return "Racing";
    case MissionType::Rescue:
      return "Rescue";
    case MissionType::AirDrop:
      return "AirDrop";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "?";
}

// The pointer refers into the objects vector, so it goes stale if that vector reallocates or the
// set is destroyed. The same holds for the two lookups below.
const MissionObject* MissionObjectSet::FindKind(MissionObjectKind kind) const {
  for (const MissionObject& o : objects)
    if (o.kind == kind) return &o;
  return nullptr;
}

const MissionObject* MissionObjectSet::Find(std::string_view id) const {
  for (const MissionObject& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

// The kind has to be tested too: other objects keep the default missionType, PickAndDrop, so a
// crate would otherwise match that type.
const MissionObject* MissionObjectSet::MissionPoint(MissionType type) const {
  for (const MissionObject& o : objects)
    if (o.kind == MissionObjectKind::MissionPoint && o.missionType == type) return &o;
  return nullptr;
}

// The document is kept in a local until ParseSet returns, since the nodes only point into it.
MissionObjectSet ParseMissionObjects(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json document = ParseJsonText(jsonText, fileName);
  return ParseSet(DataNode(document, fileName));
}

MissionObjectSet LoadMissionObjects(const std::filesystem::path& file) {
  const nlohmann::json document = ReadJsonFile(file);
  return ParseSet(DataNode(document, file.string()));
}

}  // namespace sky::data
