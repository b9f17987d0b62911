#pragma once
// The mission objects as authored in assets/data/mission_objects.json: checkpoint rings, the
// finish gate, one free-flight mission point per mission type, drop zones, crates, parachutes,
// passengers, collectible stars and wings, and sea mines. Each is a tree of primitive parts
// (model_part.h) with its trigger volume and collider in the object's own axes (origin at the
// object's foot or centre as the part tree places it; +z is the side the aircraft flies in from).

#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/box_volume.h"
#include "content/data/model_part.h"

namespace sky::data {

// The shared mission-type numbering.
enum class MissionType { PickAndDrop = 0, Bonus = 1, Racing = 2, Rescue = 3, AirDrop = 4 };
inline constexpr std::array<MissionType, 5> kMissionTypes = {MissionType::PickAndDrop, MissionType::Bonus,
                                                             MissionType::Racing, MissionType::Rescue,
                                                             MissionType::AirDrop};
std::string_view MissionTypeName(MissionType type);  // "PickAndDrop", "Bonus", ...

enum class MissionObjectKind {
  CheckpointRing,
  FinishGate,    // its trigger is tagged "Finish"
  MissionPoint,  // one per mission type
  DropZone,
  Crate,
  Parachute,  // its canopy part opens by scaling from zero to the modelled size
  Passenger,
  Star,
  Wing,
  Mine,
};

struct MissionObject {
  std::string id;
  MissionObjectKind kind = MissionObjectKind::CheckpointRing;
  MissionType missionType = MissionType::PickAndDrop;  // MissionPoint only
  std::vector<ModelPart> parts;
  bool hasTrigger = false;
  BoxVolume trigger;  // object axes; tag as the game needs ("" for none)
  bool hasCollider = false;
  glm::vec3 colliderCentre{0.0f};  // solid box, object axes
  glm::vec3 colliderSize{1.0f};
  float mass = 0.0f;                  // kilograms when the object falls or is thrown (0: static)
  float spinDegreesPerSecond = 0.0f;  // turned about the world vertical for show (0: still)
  glm::vec3 accentColour{1.0f};       // the colour its map icon and interface marker use
};

struct MissionObjectSet {
  std::vector<MissionObject> objects;
  // The first object of `kind`, or null.
  const MissionObject* FindKind(MissionObjectKind kind) const;
  const MissionObject* Find(std::string_view id) const;
  const MissionObject* MissionPoint(MissionType type) const;
};

// Reads mission_objects.json; DataError naming the file and the JSON path of the first bad
// value. Every kind must be present, and exactly one mission point for each mission type.
MissionObjectSet LoadMissionObjects(const std::filesystem::path& file);
// The same from text; `fileName` names it in errors.
MissionObjectSet ParseMissionObjects(std::string_view jsonText, const std::string& fileName);

}  // namespace sky::data
