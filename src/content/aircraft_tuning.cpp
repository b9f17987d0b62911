/*
 * Turns the flight tuning JSON into one default tuning and a map of per-model tunings, and copies
 * tunings onto the flight components. Load and Parse both go through FromDocument, which reads the
 * defaults first because each model starts as a copy of them. One field table drives the key
 * check, the reading and the overriding, while inertia is handled beside it as a vector. Callers
 * normally reach the result through Shared and then For.
 */
#include "content/aircraft_tuning.h"

#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

#include "content/data/data_node.h"
#include "platform/app/asset_paths.h"

namespace sky {
namespace {

using data::DataNode;

// The member pointer lets the same loop fill whichever float of AircraftTuning a key names.
struct Field {
  const char* key;
  float AircraftTuning::*member;
  bool positive;  // > 0 (else >= 0)
};

// A new float setting needs a row here; without one its key is rejected as unknown. The keys must
// match the JSON spelling exactly.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = {
      {"mass", &AircraftTuning::mass, true},
      {"drag", &AircraftTuning::drag, false},
      {"angular_drag", &AircraftTuning::angularDrag, false},
      {"suspension_travel", &AircraftTuning::suspensionTravel, true},
      {"max_engine_power", &AircraftTuning::maxEnginePower, false},
      {"max_engine_boost_power", &AircraftTuning::maxEngineBoostPower, false},
      {"lift", &AircraftTuning::lift, false},
      {"zero_lift_speed", &AircraftTuning::zeroLiftSpeed, false},
      {"roll_effect", &AircraftTuning::rollEffect, false},
      {"pitch_effect", &AircraftTuning::pitchEffect, false},
      {"yaw_effect", &AircraftTuning::yawEffect, false},
      {"banked_turn_effect", &AircraftTuning::bankedTurnEffect, false},
      {"aerodynamic_effect", &AircraftTuning::aerodynamicEffect, false},
      {"auto_turn_pitch", &AircraftTuning::autoTurnPitch, false},
      {"auto_roll_level", &AircraftTuning::autoRollLevel, false},
      {"auto_pitch_level", &AircraftTuning::autoPitchLevel, false},
      {"air_brakes_effect", &AircraftTuning::airBrakesEffect, true},
      {"throttle_change_speed", &AircraftTuning::throttleChangeSpeed, true},
      {"drag_increase_factor", &AircraftTuning::dragIncreaseFactor, false},
      {"approach_power", &AircraftTuning::approachPower, true},
      {"max_roll_angle", &AircraftTuning::maxRollAngle, true},
      {"max_pitch_angle", &AircraftTuning::maxPitchAngle, true},
      {"max_pitch_angle_in_air", &AircraftTuning::maxPitchAngleInAir, true},
  };
  return fields;
}

constexpr const char* kInertia = "inertia";

// A misspelled key fails the load instead of leaving the default quietly in force.
void ExpectKnownFields(const DataNode& node) {
  for (const auto& [key, value] : node.Json().items()) {
    bool known = key == kInertia;
    for (const Field& field : Fields()) known = known || key == field.key;
    if (!known) node.FailAt(key, "unknown tuning value \"" + key + "\"");
  }
}

float Read(const DataNode& node, const Field& field) {
  return field.positive ? node.PositiveNumber(field.key) : node.NonNegativeNumber(field.key);
}

AircraftTuningSet FromDocument(const DataNode& root) {
  root.ExpectObject({"about", "default", "models"});
  AircraftTuning base;
  const DataNode defaults = root.Member("default");
  if (!defaults.Json().is_object()) defaults.Fail("expected an object of tuning values");
  ExpectKnownFields(defaults);
  // Unlike the models below, the defaults are read without asking whether a key is present, so
  // this object has to be complete.
  for (const Field& field : Fields()) base.*field.member = Read(defaults, field);
  base.inertia = defaults.PositiveVec3(kInertia);
  std::map<std::string, AircraftTuning, std::less<>> models;
  if (root.Has("models")) {
    const DataNode list = root.Member("models");
    if (!list.Json().is_object()) list.Fail("expected an object of model ids");
    for (const auto& [id, value] : list.Json().items()) {
      const DataNode model = list.Member(id);
      if (!model.Json().is_object()) model.Fail("expected an object of tuning values");
      ExpectKnownFields(model);
      // Starting from the copy means a model listing only "mass" keeps the default's drag, lift
      // and all other values.
      AircraftTuning tuning = base;
      for (const Field& field : Fields()) {
        if (model.Has(field.key)) tuning.*field.member = Read(model, field);
      }
      if (model.Has(kInertia)) tuning.inertia = model.PositiveVec3(kInertia);
      models.emplace(id, tuning);
    }
  }
  return AircraftTuningSet::FromParts(base, std::move(models));
}

}  // namespace

// Copies only the flight model's own values. Mass, drag and inertia reach the aircraft through
// Body(), and suspensionTravel and approachPower are left for the caller to apply.
void AircraftTuning::ApplyTo(AeroplaneController& plane) const {
  plane.m_MaxEnginePower = maxEnginePower;
  plane.m_MaxEngineBoostPower = maxEngineBoostPower;
  plane.m_Lift = lift;
  plane.m_ZeroLiftSpeed = zeroLiftSpeed;
  plane.m_RollEffect = rollEffect;
  plane.m_PitchEffect = pitchEffect;
  plane.m_YawEffect = yawEffect;
  plane.m_BankedTurnEffect = bankedTurnEffect;
  plane.m_AerodynamicEffect = aerodynamicEffect;
  plane.m_AutoTurnPitch = autoTurnPitch;
  plane.m_AutoRollLevel = autoRollLevel;
  plane.m_AutoPitchLevel = autoPitchLevel;
  plane.m_AirBrakesEffect = airBrakesEffect;
  plane.m_ThrottleChangeSpeed = throttleChangeSpeed;
  plane.m_DragIncreaseFactor = dragIncreaseFactor;
}

void AircraftTuning::ApplyTo(AeroplaneUserControl4Axis& pilot) const {
  pilot.maxRollAngle = maxRollAngle;
  pilot.maxPitchAngle = maxPitchAngle;
  pilot.maxPitchAngleInAir = maxPitchAngleInAir;
}

AircraftTuningSet AircraftTuningSet::FromParts(AircraftTuning base,
                                               std::map<std::string, AircraftTuning, std::less<>> models) {
  AircraftTuningSet set;
  set.default_ = base;
  set.models_ = std::move(models);
  return set;
}

AircraftTuningSet AircraftTuningSet::Load(const std::filesystem::path& file) {
  const nlohmann::json document = data::ReadJsonFile(file);
  return FromDocument(DataNode(document, file.string()));
}

AircraftTuningSet AircraftTuningSet::Parse(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json document = data::ParseJsonText(jsonText, fileName);
  return FromDocument(DataNode(document, fileName));
}

const AircraftTuningSet& AircraftTuningSet::Shared() {
  // The static is filled on the first call and kept for the rest of the run, so later edits to the
  // file are not picked up. A DataError is caught inside the initialiser, so a failed read is
  // logged once and not tried again.
  static const AircraftTuningSet shared = [] {
    try {
      return Load(AssetPaths::Resolve("data/flight_tuning.json"));
    } catch (const data::DataError& error) {
      spdlog::error("flight tuning: {}; every aircraft flies with the default tuning", error.what());
      // The fallback is the struct's own initial values, not the file's "default" entry, and its
      // empty map makes For return them for every id.
      return FromParts(AircraftTuning{}, {});
    }
  }();
  return shared;
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// returned reference points into this set, so the set must outlive its use.
const AircraftTuning& AircraftTuningSet::For(std::string_view modelId) const {
  auto it = models_.find(modelId);
  return it == models_.end() ? default_ : it->second;
}

}  // namespace sky
