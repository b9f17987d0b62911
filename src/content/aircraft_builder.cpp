#include "content/aircraft_builder.h"

#include <spdlog/spdlog.h>

#include <cassert>

#include "audio/sound_controller.h"
#include "camera/airplane_camera_follow.h"
#include "camera/dolly_zoom.h"
#include "camera/follow_camera.h"
#include "camera/shake_effect.h"
#include "content/aircraft_hud_link.h"
#include "content/data/data_node.h"
#include "content/model_builder.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/aircraft_effects_setup.h"
#include "flight/damaged_wing.h"
#include "flight/destroyed_body_part.h"
#include "flight/explosion_effect.h"
#include "flight/landing_autopilot_setup.h"
#include "flight/landing_gear.h"
#include "flight/rocket_launcher.h"
#include "platform/app/asset_paths.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_effect.h"

namespace sky {
namespace {

using data::PartRole;

constexpr float kInscribed = 0.75f;  // share of a round shape's width its solid box spans

Entity& Child(Scene& scene, Entity& parent, const std::string& name, const glm::vec3& position) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.GetTransform().localPosition = position;
  e.SetLayer(kIgnoreRaycastLayer);
  return e;
}

void SetLayerInTree(Entity& entity, int layer) {
  entity.SetLayer(layer);
  for (Entity* child : entity.Children()) SetLayerInTree(*child, layer);
}

// The camera in use shakes once when the aircraft is wrecked (health gone, not a finish): after
// the crash it no longer follows, so the offsets stay with it.
class CrashShake : public Component {
public:
  Ref<AeroplaneController> plane;

  void OnFrame() override {
    const AeroplaneController* p = plane.Get();
    if (done_ || !p || !p->isAirplaneDestroyed || p->airplaneCurrentHealth > 0.0f) return;
    done_ = true;
    if (Entity* camera = p->m_VirtualCamera.Get()) {
      if (auto* shake = camera->GetComponent<ShakeEffect>()) shake->StartShake();
    }
  }

private:
  bool done_ = false;
};

void AddCrashShake(Entity& camera) {
  auto& shake = camera.AddComponent<ShakeEffect>();
  shake.shakeMagnitude = 0.25f;
  shake.shakeDuration = 0.6f;
}

void AddCameras(Scene& scene, Entity& root, const data::AircraftModel& model, AeroplaneController& plane,
                const std::vector<BuiltPart>& parts) {
  Entity& lookAt = Child(scene, root, "ChaseLookAt", model.chaseCamera.lookAt);

  Entity& chase = Child(scene, root, "ChaseCamera", model.chaseCamera.position);
  auto& chaseRig = chase.AddComponent<VirtualCamera>();
  chaseRig.follow = &root;
  chaseRig.lookAt = &lookAt;
  chaseRig.lens.fieldOfView = model.chaseCamera.fieldOfViewDegrees;
  chaseRig.lens.farClip = 9000.0f;
  chaseRig.transposer.followOffset = model.chaseCamera.position;
  // The calmer of the two damping styles the camera button toggles between.
  chaseRig.transposer.xDamping = 5.0f;
  chaseRig.transposer.yDamping = 0.5f;
  chaseRig.transposer.zDamping = 0.3f;
  chaseRig.transposer.pitchDamping = 2.0f;
  chaseRig.transposer.yawDamping = 2.0f;
  chase.AddComponent<AirplaneCameraFollow>();
  chase.SetActive(false);

  Entity& cockpit = Child(scene, root, "CockpitCamera", model.cockpitCamera.position);
  auto& cockpitRig = cockpit.AddComponent<VirtualCamera>();
  cockpitRig.follow = &root;
  cockpitRig.lens.fieldOfView = model.cockpitCamera.fieldOfViewDegrees;
  cockpitRig.lens.nearClip = 0.05f;
  cockpitRig.lens.farClip = 9000.0f;
  cockpitRig.transposer.followOffset = model.cockpitCamera.position;
  cockpitRig.transposer.xDamping = cockpitRig.transposer.yDamping = cockpitRig.transposer.zDamping = 0.0f;
  cockpit.GetTransform().localRotation =
      Transform::LookRotation(model.cockpitCamera.lookAt - model.cockpitCamera.position);
  AddCockpit(scene, cockpit, model, parts, plane);
  // The aircraft carries the cockpit camera itself: the game's own follow stays out of it.
  cockpit.AddComponent<FollowCamera>().isCockpitCamera = true;
  cockpit.SetActive(false);

  // The third view: a wider follow the game computes itself, further back than the chase and
  // level with the horizon rather than banking with the aircraft. Carried by the aircraft while
  // off, so it comes on already in place; the dolly zoom holds the aircraft's size on screen while
  // the smoothing lets it fall behind in a climb or a dive.
  const glm::vec3 chaseAt = model.chaseCamera.position;
  const float back = 1.6f * std::max(glm::length(glm::vec2(chaseAt.x, chaseAt.z)), 4.0f);
  const float up = 1.6f * std::max(chaseAt.y, 1.5f);
  Entity& far = Child(scene, root, "FollowCamera", {0.0f, up, -back});
  auto& farRig = far.AddComponent<VirtualCamera>();
  farRig.lens.fieldOfView = model.chaseCamera.fieldOfViewDegrees;
  farRig.lens.farClip = 9000.0f;
  far.GetTransform().localRotation = Transform::LookRotation(glm::vec3(0.0f, -up, back));
  auto& follow = far.AddComponent<FollowCamera>();
  follow.objToTrack = &root;
  follow.viewDistance = back;
  follow.viewHeightPos = up;
  follow.speedOfCameraMovement = 0.3f;
  far.AddComponent<DollyZoom>().target = &root;
  far.SetActive(false);

  plane.Cameras = {&chase, &cockpit, &far};
  for (Entity* camera : {&chase, &cockpit, &far}) AddCrashShake(*camera);
  root.AddComponent<CrashShake>().plane = &plane;
}

void AddDestruction(Scene& scene, Entity& root, const data::AircraftModel& model,
                    AeroplaneController& plane) {
  auto& smoke = Child(scene, root, "EngineSmoke", model.destroyed.smoke).AddComponent<ParticleEffect>();
  smoke.playOnCreate = false;
  smoke.simulationSpace = ParticleSpace::World;
  smoke.startLifetime = 3.0f;
  smoke.startSpeed = 4.0f;
  smoke.startSize = 2.5f;
  smoke.endSizeFactor = 4.0f;
  smoke.rateOverTime = 20.0f;
  smoke.startColor = {0.15f, 0.15f, 0.15f, 0.8f};
  smoke.GetTransform().localRotation = Transform::FromEuler({-90.0f, 0.0f, 0.0f});  // upwards

  Entity& rig = Child(scene, root, "Explosions", glm::vec3(0.0f));
  auto& sound = rig.AddComponent<AudioSource>();
  sound.playOnCreate = false;
  // Kept decoded for the whole run: every flight builds its aircraft anew.
  static const AudioClipPtr explosion = AudioClip::TryLoad("sounds/explosion.ogg");
  sound.clip = explosion;
  sound.maxDistance = 2000.0f;
  rig.AddComponent<PlaySound>();
  int index = 0;
  for (const glm::vec3& point : model.destroyed.explosions) {
    auto& blast =
        Child(scene, rig, "Explosion" + std::to_string(index++), point).AddComponent<ParticleEffect>();
    SetUpExplosionBurst(blast);
    plane.bodyExplosions.emplace_back(&blast);
  }
  plane.engineSmoke = &smoke;
}

// A main wing breaks off a destroyed aircraft trailing smoke and tumbling outwards as it falls;
// false for any other part.
bool AddWingDamage(Scene& scene, Entity& part, const std::string& name) {
  const bool left = name == "wing_left", right = name == "wing_right";
  if (!left && !right && name != "delta_wing") return false;
  auto& wing = part.AddComponent<DamagedWing>();
  wing.damagedDirection = {left ? -1.0f : 1.0f, -1.0f, 0.0f};
  wing.damageTorque = left ? -5.0f : 5.0f;
  wing.SetEnabled(false);  // DestroyedBodyPart starts it when the wing comes off
  auto& smoke = Child(scene, part, "DamageSmoke", glm::vec3(0.0f)).AddComponent<ParticleEffect>();
  smoke.playOnCreate = false;
  smoke.simulationSpace = ParticleSpace::World;
  smoke.startLifetime = 2.5f;
  smoke.startSpeed = 2.0f;
  smoke.startSize = 1.8f;
  smoke.endSizeFactor = 4.0f;
  smoke.rateOverTime = 25.0f;
  smoke.startColor = {0.2f, 0.2f, 0.2f, 0.75f};
  return true;
}

// The rockets of assets/data/rocket.json, read once; the built-in tuning when the file is bad.
const RocketTuning& SharedRocketTuning() {
  static const RocketTuning tuning = [] {
    RocketTuning t;
    try {
      const std::filesystem::path file = AssetPaths::Resolve("data/rocket.json");
      const nlohmann::json document = data::ReadJsonFile(file);
      const data::DataNode root(document, file.string());
      root.ExpectObject({"about", "reload_seconds", "speed", "range", "flight_sound", "explosion_sound"});
      t.reloadSeconds = root.PositiveNumber("reload_seconds");
      t.speed = root.PositiveNumber("speed");
      t.range = root.PositiveNumber("range");
      t.flightSound = AudioClip::TryLoad(root.String("flight_sound"));
      t.explosionSound = AudioClip::TryLoad(root.String("explosion_sound"));
    } catch (const data::DataError& error) {
      spdlog::error("rockets: {}; rockets fly with the built-in tuning and no sound", error.what());
    }
    return t;
  }();
  return tuning;
}

// Rockets leave from under the middle of the fuselage, clear of the airframe.
void AddRocketLauncher(Entity& root, const data::AircraftModel& model) {
  auto& launcher = root.AddComponent<RocketLauncher>();
  launcher.tuning = SharedRocketTuning();
  launcher.launchPoint = {model.colliderCentre.x, model.colliderCentre.y - model.colliderSize.y * 0.5f - 0.3f,
                          model.colliderCentre.z};
}

}  // namespace

const data::AircraftModelSet& SharedAircraftModels() {
  static const data::AircraftModelSet models = [] {
    try {
      return data::LoadAircraftModels(AssetPaths::Resolve("data/aircraft_models.json"));
    } catch (const data::DataError& error) {
      spdlog::error("aircraft: {}; no aircraft can be flown", error.what());
      return data::AircraftModelSet{};
    }
  }();
  return models;
}

const data::AircraftModel* SharedAircraftModelOrFirst(const std::string& id, std::string_view who) {
  const data::AircraftModelSet& models = SharedAircraftModels();
  if (const data::AircraftModel* model = models.Find(id)) return model;
  if (models.models.empty()) return nullptr;
  spdlog::error("{}: no aircraft model '{}'; using '{}' instead", who, id, models.models.front().id);
  return &models.models.front();
}

// A particle emitter for an exhaust or boost part: the data emits along the part's -z, the
// emitter along its own +z, hence the half turn.
Entity& AddEmitter(Scene& scene, Entity& part, const data::ParticleData& data) {
  Entity& emitter = Child(scene, part, "Emitter", glm::vec3(0.0f));
  emitter.GetTransform().localRotation = Transform::FromEuler({0.0f, 180.0f, 0.0f});
  auto& particles = emitter.AddComponent<ParticleEffect>();
  particles.startLifetime = data.lifetime;
  particles.startSize = data.startSize;
  particles.startColor = data.startColour;
  particles.rateOverTime = data.rate;
  particles.startSpeed = data.speed;
  particles.coneAngle = data.spreadDegrees;
  return emitter;
}

// The effect components (engine and wind sound, propellers, control surfaces, exhausts), on the
// parts the model data marks with their roles.
void AddEffects(Scene& scene, Entity& root, const data::AircraftModel& model,
                const std::vector<BuiltPart>& parts) {
  using Surface = AircraftEffectParts::SurfaceType;
  AircraftEffectParts effects;
  const bool jet = model.engine.kind != data::EngineKind::Propeller;
  if (jet) effects.engineSound = "sounds/engine_jet_loop.ogg";
  effects.blurStages = model.engine.blurStages;
  effects.maxRpm = model.engine.maxRpm;
  for (const BuiltPart& built : parts) {
    Entity& entity = *built.entity;
    const data::ModelPart& part = *built.part;
    switch (part.role) {
      case PartRole::Propeller: {
        AircraftEffectParts::Propeller propeller{.model = &entity};
        for (const BuiltPart& other : parts) {
          if (other.part->role == PartRole::PropellerBlur &&
              other.entity->GetTransform().IsChildOf(entity.GetTransform())) {
            propeller.blur = other.entity;
          }
        }
        effects.propellers.push_back(propeller);
        break;
      }
      case PartRole::AileronLeft:
      case PartRole::AileronRight:
        effects.controlSurfaces.push_back({&entity, Surface::Aileron, part.deflectionDegrees});
        break;
      case PartRole::Elevator:
        effects.controlSurfaces.push_back({&entity, Surface::Elevator, part.deflectionDegrees});
        break;
      case PartRole::Rudder:
        effects.controlSurfaces.push_back({&entity, Surface::Rudder, part.deflectionDegrees});
        break;
      case PartRole::RuddervatorLeft:
        effects.controlSurfaces.push_back({&entity, Surface::RuddervatorPositive, part.deflectionDegrees});
        break;
      case PartRole::RuddervatorRight:
        effects.controlSurfaces.push_back({&entity, Surface::RuddervatorNegative, part.deflectionDegrees});
        break;
      case PartRole::ExhaustEffect: {
        Entity* emitter = part.hasParticles ? &AddEmitter(scene, entity, part.particles) : &entity;
        effects.exhausts.push_back({.emitter = emitter, .minColour = part.particles.minColour});
        break;
      }
      case PartRole::BoostEffect:
        if (part.hasParticles) AddEmitter(scene, entity, part.particles);
        effects.boostEffects.push_back(&entity);
        break;
      default:
        break;
    }
  }
  AddAircraftEffects(root, effects);
}

BuiltAircraftModel BuildAircraftModel(Scene& scene, Entity& parent, const data::AircraftModel& model,
                                      const data::Livery& livery) {
  Entity& root = scene.CreateEntity("Model", &parent);
  std::vector<BuiltPart> parts = BuildPartTree(
      scene, root, model.parts, [&](const data::ModelPart& part) { return model.PartColour(part, livery); });
  return {&root, std::move(parts)};
}

Entity& BuildFlyableAircraft(Scene& scene, const AircraftDesc& desc) {
  assert(desc.model && "an aircraft needs its model record");
  const data::AircraftModel& model = *desc.model;
  const AircraftTuning& tuning = desc.tuning ? *desc.tuning : AircraftTuningSet::Shared().For(model.id);

  Entity& root = scene.CreateEntity(desc.name);
  root.SetTag(desc.tag);
  root.AddComponent<RigidBody>(tuning.Body());

  const BuiltAircraftModel modelParts =
      BuildAircraftModel(scene, root, model, desc.livery ? *desc.livery : model.livery);
  SetLayerInTree(root, kIgnoreRaycastLayer);

  // Solid where the airframe is: a box round the fuselage, each wing and each tail surface. The
  // model's single collider box would be as tall as the fuselage across the whole span, and its
  // corners would scrape the runway at every bank or flare.
  Entity& body = Child(scene, root, "Body", glm::vec3(0.0f));
  int solids = 0;
  data::VisitParts(model.parts, [&](const data::ModelPart& part, const glm::mat4& modelFromPart) {
    if (part.role != PartRole::Fuselage && part.role != PartRole::Wing && part.role != PartRole::Stabiliser)
      return;
    const data::Bounds bounds = data::ShapeBoundsOf(part, modelFromPart);
    glm::vec3 size = bounds.Size();
    if (part.primitive != data::Primitive::Box) {
      // A round body's box fits inside it across its two short extents, not round it: a box
      // round a fuselage would strike its tail corners on the runway long before the fuselage does.
      int longest = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
      for (int axis = 0; axis < 3; ++axis) {
        if (axis != longest) size[axis] *= kInscribed;
      }
    }
    Child(scene, body, part.name, glm::vec3(0.0f))
        .AddComponent<BoxCollider>(BoxColliderDesc{.size = glm::max(size, glm::vec3(0.1f)),
                                                   .center = (bounds.min + bounds.max) * 0.5f});
    ++solids;
  });
  if (solids == 0) {
    body.AddComponent<BoxCollider>(
        BoxColliderDesc{.size = model.colliderSize, .center = model.colliderCentre});
  }
  for (const data::WheelData& wheel : model.wheels) {
    // The wheel's entity is the suspension's top: at full extension the wheel sits where modelled.
    Child(scene, root, "Wheel " + wheel.part, wheel.position + glm::vec3(0.0f, tuning.suspensionTravel, 0.0f))
        .AddComponent<WheelCollider>(
            WheelColliderDesc{.radius = wheel.radius, .suspensionDistance = tuning.suspensionTravel});
  }

  auto& plane = root.AddComponent<AeroplaneController>();
  tuning.ApplyTo(plane);
  std::vector<Ref<Entity>> tires;
  for (const BuiltPart& built : modelParts.parts) {
    switch (built.part->role) {
      case PartRole::BodyPart:
        built.entity->AddComponent<DestroyedBodyPart>();
        break;
      case PartRole::Wing:
        // The main wings break off too, smoking (the aircraft's collider is already built).
        if (AddWingDamage(scene, *built.entity, built.part->name))
          built.entity->AddComponent<DestroyedBodyPart>();
        break;
      case PartRole::Wheel:
      case PartRole::GearStrut:
        tires.emplace_back(built.entity);
        break;
      case PartRole::BoostEffect:
        if (!plane.m_BoostParticles) {
          plane.m_BoostParticles = built.entity;
          built.entity->SetActive(false);
        }
        break;
      default:
        break;
    }
  }
  AddCameras(scene, root, model, plane, modelParts.parts);
  AddDestruction(scene, root, model, plane);
  AddEffects(scene, root, model, modelParts.parts);

  if (desc.pilotInput) {
    // On from the start: free flight flies at once; a level holds the body still until play starts.
    tuning.ApplyTo(root.AddComponent<AeroplaneUserControl4Axis>());
    root.AddComponent<AircraftHudLink>().approachPower = tuning.approachPower;
    AddRocketLauncher(root, model);
  }

  // No sideways wander: a wide aircraft wandering on the approach touches down beside the runway.
  AddLandingAutopilot(scene, root, {.name = desc.name, .lateralWanderDistance = 0.0f});
  root.AddComponent<LandingGear>().LandTires = tires;
  return root;
}

}  // namespace sky
