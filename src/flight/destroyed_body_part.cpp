#include "flight/destroyed_body_part.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "flight/damaged_wing.h"
#include "flight/flight_random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {
namespace {

// A part moving less than this in a step (metres) is left to the contacts: at rest it casts no rays.
constexpr float kLeastLookedAtMove = 0.01f;
// The contacts hold a part that goes this far into a surface in a step (metres); a fall that would
// take it deeper is slowed to go in just this far, so the contact still pushes and its friction acts.
constexpr float kHeldPenetration = 0.25f * DestroyedBodyPart::kThinnest;
// How far above its middle a moving part looks for the surface it may have slipped under, metres.
constexpr float kWatchAbove = 1.0f;

// A part's box in the world: its middle, its lowest corner and its half height.
struct WorldBox {
  glm::vec3 middle;
  glm::vec3 lowest;
  float halfHeight;
};

WorldBox BoxInWorld(const Transform& t, const BoxColliderDesc& box) {
  const glm::vec3 half = 0.5f * box.size;
  WorldBox world{t.TransformPoint(box.center), glm::vec3(0.0f), 0.0f};
  world.lowest = world.middle;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    const glm::vec3 p = t.TransformPoint(box.center + sign * half);
    if (p.y < world.lowest.y) world.lowest = p;
  }
  world.halfHeight = world.middle.y - world.lowest.y;
  return world;
}

// The height of the highest solid surface straight below `from` within `length`; the aircraft and
// its parts (on the layer rays ignore) and trigger volumes are seen through.
std::optional<float> SurfaceBelow(const PhysicsWorld& world, const glm::vec3& from, float length) {
  const auto hit =
      world.Raycast(from, glm::vec3(0, -1, 0), length, kDefaultRaycastLayers, TriggerQuery::Ignore);
  return hit ? std::optional<float>(hit->point.y) : std::nullopt;
}

// Keeps the part on top of the surfaces below it, looking from `lookAbove` metres above its
// middle: a part with its middle under the surface there (it broke off inside what the aircraft
// struck, or slipped in) is raised onto it; a fall that would take its lowest corner into the
// surface under that corner deeper than the contacts hold within the next step is slowed.
void HoldOnSurface(RigidBody& body, const BoxCollider& box, float lookAbove) {
  const PhysicsWorld* world = body.World();
  if (!world) return;
  const float step = Time::kPhysicsStep;
  glm::vec3 velocity = body.Velocity();
  const WorldBox b = BoxInWorld(body.GetEntity().GetTransform(), box.Desc());
  const float top = b.middle.y + lookAbove;
  if (auto surface = SurfaceBelow(*world, {b.middle.x, top, b.middle.z}, lookAbove + b.halfHeight);
      surface && b.middle.y < *surface) {
    body.SetPosition(body.Position() + glm::vec3(0.0f, *surface - b.lowest.y, 0.0f));
    velocity.y = std::max(velocity.y, 0.0f);
    body.SetVelocity(velocity);
    return;
  }
  const float fall = -velocity.y * step;
  if (fall <= 0.0f) return;
  const glm::vec3 next = b.lowest + velocity * step;
  const auto surface = SurfaceBelow(*world, {next.x, top, next.z}, top - next.y);
  if (!surface || next.y >= *surface - kHeldPenetration) return;
  velocity.y = -std::max(b.lowest.y - *surface + kHeldPenetration, 0.0f) / step;
  body.SetVelocity(velocity);
}

}  // namespace

void DestroyedBodyPart::Destroyed() {
  Entity& part = GetEntity();
  RigidBody* body = part.GetComponent<RigidBody>();
  if (!body) {
    body = &part.AddComponent<RigidBody>(RigidBodyDesc{.mass = kMass});
    BoxColliderDesc box;
    const MeshRenderer* renderer = part.GetComponent<MeshRenderer>();
    if (renderer && renderer->mesh) {
      const Bounds& bounds = renderer->mesh->GetBounds();
      box.size = glm::max(bounds.max - bounds.min, glm::vec3(kThinnest));
      box.center = bounds.Center();
      box.friction = 1.0f;
    }
    part.AddComponent<BoxCollider>(box);
  }
  part.SetParent(nullptr, true);
  body_ = body;
  box_ = part.GetComponent<BoxCollider>();
  if (const BoxCollider* box = box_.Get()) HoldOnSurface(*body, *box, kDeepestBreak);
  // Up and out: a push into what the aircraft struck would only bury the part.
  glm::vec3 push = force * RandomInsideUnitSphere();
  push.y = std::abs(push.y);
  body->AddForce(push, ForceMode::Impulse);
  // A broken wing goes on being pushed about, trailing its smoke.
  if (auto* wing = part.GetComponent<DamagedWing>()) {
    wing->ApplyDamage();
    wing->SetEnabled(true);
  }
  if (Entity* smoke = part.FindChild("DamageSmoke")) {
    if (auto* effect = smoke->GetComponent<ParticleEffect>()) effect->Play();
  }
}

void DestroyedBodyPart::OnPhysicsStep() {
  RigidBody* body = body_.Get();
  const BoxCollider* box = box_.Get();
  if (!body || !box || body->IsKinematic()) return;
  if (glm::length(body->Velocity()) * GetTime().PhysicsStep() < kLeastLookedAtMove) return;
  HoldOnSurface(*body, *box, kWatchAbove);
}

}  // namespace sky
