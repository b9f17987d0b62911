/*
 * Builds a rocket from primitive meshes, two particle effects and a sound, then moves it by ray
 * casts until it explodes. Launch assembles the entity tree and gives the Rocket component its
 * velocity, its range and references to its parts. OnFrame advances it and calls Explode at a hit
 * or at the end of the range. Explode shuts the parts down, makes a separate explosion entity and
 * schedules both entities for destruction; from then on OnFrame does nothing.
 */
#include "flight/rocket.h"

#include <algorithm>
#include <memory>

#include "flight/explosion_effect.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace sky {
namespace {

constexpr float kLength = 1.8f;  // metres
constexpr float kRadius = 0.14f;

Entity& Part(Scene& scene, Entity& parent, const char* name, const glm::vec3& position) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.GetTransform().localPosition = position;
  e.SetLayer(kIgnoreRaycastLayer);
  return e;
}

MaterialPtr Paint(const char* name, const glm::vec4& colour, MaterialShader shader = MaterialShader::Lit) {
  auto material = std::make_shared<Material>(name, shader);
  material->color = colour;
  return material;
}

void AddBody(Scene& scene, Entity& root) {
  // The meshes and materials are static: they are built at the first launch and shared by later
  // rockets, so changing one would change them all.
  static const MeshPtr tube = primitives::Cylinder({.radius = kRadius, .height = kLength, .segments = 12});
  static const MeshPtr nose = primitives::Cone({.radius = kRadius, .height = 0.45f, .segments = 12});
  static const MeshPtr fin = primitives::Box({0.02f, 0.34f, 0.3f});
  static const MaterialPtr white = Paint("rocket body", {0.92f, 0.92f, 0.9f, 1.0f});
  static const MaterialPtr red = Paint("rocket nose", {0.85f, 0.12f, 0.08f, 1.0f});
  // The meshes stand along y; the rocket flies along its +z.
  const glm::quat alongZ = Transform::FromEuler({90.0f, 0.0f, 0.0f});
  Entity& tubePart = Part(scene, root, "Tube", glm::vec3(0.0f));
  tubePart.GetTransform().localRotation = alongZ;
  tubePart.AddComponent<MeshRenderer>(tube, white);
  Entity& nosePart = Part(scene, root, "Nose", {0.0f, 0.0f, kLength * 0.5f + 0.22f});
  nosePart.GetTransform().localRotation = alongZ;
  nosePart.AddComponent<MeshRenderer>(nose, red);
  // Each fin entity sits on the rocket's axis and is rolled to 45, 135, 225 or 315 degrees. Its
  // blade is a child set 0.14 + 0.15 = 0.29 m off the axis, so the roll carries the blade round
  // the tube.
  for (int i = 0; i < 4; ++i) {
    Entity& finPart = Part(scene, root, "Fin", {0.0f, 0.0f, -kLength * 0.5f + 0.15f});
    finPart.GetTransform().localRotation = Transform::FromEuler({0.0f, 0.0f, 45.0f + 90.0f * i});
    Entity& blade = Part(scene, finPart, "Blade", {0.0f, kRadius + 0.15f, 0.0f});
    blade.AddComponent<MeshRenderer>(fin, red);
  }
}

}  // namespace

// `forward` only turns the model; the flight follows `velocity`, and the two may differ. The
// caller must already have added tuning.speed to `velocity`, as it is not read here.
Rocket& Rocket::Launch(Scene& scene, const glm::vec3& position, const glm::vec3& forward,
                       const glm::vec3& velocity, const RocketTuning& tuning) {
  Entity& root = scene.CreateEntity("Rocket");
  root.SetLayer(kIgnoreRaycastLayer);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(Transform::LookRotation(forward));
  // The visible meshes hang under their own entity, apart from the tail, so that Explode can hide
  // them while the smoke stays active.
  Entity& body = Part(scene, root, "Body", glm::vec3(0.0f));
  AddBody(scene, body);

  // Both effects emit backwards, out of the tail.
  const glm::quat backwards = Transform::FromEuler({0.0f, 180.0f, 0.0f});
  Entity& tail = Part(scene, root, "Tail", {0.0f, 0.0f, -kLength * 0.5f - 0.05f});
  tail.GetTransform().localRotation = backwards;
  auto& flame = Part(scene, tail, "Flame", glm::vec3(0.0f)).AddComponent<ParticleEffect>();
  flame.startLifetime = 0.08f;
  flame.startSpeed = 14.0f;
  flame.startSize = 0.8f;
  flame.endSizeFactor = 0.3f;
  flame.rateOverTime = 120.0f;
  flame.coneAngle = 6.0f;
  flame.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
  auto& trail = Part(scene, tail, "Smoke", glm::vec3(0.0f)).AddComponent<ParticleEffect>();
  trail.simulationSpace = ParticleSpace::World;  // the smoke stays where the rocket was
  trail.startLifetime = kTrailSeconds;
  trail.startSpeed = 1.5f;
  trail.startSize = 1.5f;
  trail.endSizeFactor = 5.0f;
  trail.rateOverTime = 150.0f;
  trail.coneAngle = 20.0f;
  // Room to spare: 150 puffs a second living 2.5 s make about 375 at once.
  trail.maxParticles = 800;
  trail.startColor = {0.8f, 0.8f, 0.78f, 0.55f};
  // Blended, not added: smoke that glowed would read as fire against the sky.
  static const MaterialPtr smoke = [] {
    auto material = std::make_shared<Material>("rocket smoke", MaterialShader::Unlit);
    material->blend = BlendMode::Transparent;
    return material;
  }();
  trail.material = smoke;
  flame.Clear();
  flame.Play();
  trail.Clear();
  trail.Play();

  auto& hiss = root.AddComponent<AudioSource>();
  hiss.loop = true;
  hiss.clip = tuning.flightSound;
  hiss.volume = 0.7f;
  hiss.maxDistance = 800.0f;
  if (hiss.clip) hiss.Play();

  auto& rocket = root.AddComponent<Rocket>();
  rocket.velocity = velocity;
  rocket.range = tuning.range;
  rocket.explosionSound = tuning.explosionSound;
  rocket.body_ = &body;
  rocket.trail_ = &trail;
  rocket.flame_ = &flame;
  rocket.hiss_ = &hiss;
  return rocket;
}

void Rocket::Explode(const glm::vec3& at) {
  // Later calls do nothing, so a rocket makes one explosion and explodedAt_ keeps the first point.
  if (exploded_) return;
  exploded_ = true;
  explodedAt_ = at;
  GetTransform().SetPosition(at);
  if (Entity* body = body_.Get()) body->SetActive(false);
  if (ParticleEffect* flame = flame_.Get()) flame->Stop();
  if (ParticleEffect* trail = trail_.Get()) trail->Stop();
  if (AudioSource* hiss = hiss_.Get()) hiss->Stop();

  Scene& scene = GetEntity().GetScene();
  Entity& bang = scene.CreateEntity("RocketExplosion");
  bang.SetLayer(kIgnoreRaycastLayer);
  bang.GetTransform().SetPosition(at);
  bang.GetTransform().SetRotation(Transform::FromEuler({-90.0f, 0.0f, 0.0f}));  // thrown upwards
  auto& blast = bang.AddComponent<ParticleEffect>();
  SetUpExplosionBurst(blast);
  blast.Clear();
  blast.Play();
  auto& sound = bang.AddComponent<AudioSource>();
  sound.playOnCreate = false;
  sound.clip = explosionSound;
  sound.maxDistance = 2000.0f;
  if (sound.clip) sound.Play();
  explosion_ = &bang;

  GetRuntime().Destroy(bang, kBangSeconds);
  // The rocket's entity is kept for one puff's life, so the smoke emitted last can fade before the
  // effect holding it goes. A shorter delay would cut the trail off.
  GetRuntime().Destroy(GetEntity(), kTrailSeconds);
}

void Rocket::OnFrame() {
  if (exploded_) return;
  const float seconds = GetTime().DeltaTime();
  const float speed = glm::length(velocity);
  // Zero speed must stop here, since the direction below divides by it.
  if (seconds <= 0.0f || speed <= 0.0f) return;
  const glm::vec3 from = GetTransform().Position();
  const glm::vec3 direction = velocity / speed;
  // The last step is cut to the range that is left: at 200 m/s and 0.02 s a step is 4 m, but with
  // 898 of 900 m flown it is 2 m.
  const float step = std::min(speed * seconds, range - travelled_);
  if (const PhysicsWorld* world = PhysicsWorld::Of(GetRuntime())) {
    // The ray covers exactly the step about to be taken, so a fast rocket cannot jump over a thin
    // solid between frames. Without a physics world the rocket simply flies out its range.
    if (auto hit = world->Raycast(from, direction, step, kDefaultRaycastLayers, TriggerQuery::Ignore)) {
      travelled_ += hit->distance;
      Explode(hit->point);
      return;
    }
  }
  travelled_ += step;
  GetTransform().SetPosition(from + direction * step);
  if (travelled_ >= range) Explode(GetTransform().Position());
}

}  // namespace sky
