#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ray_steps.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/entity.h"

namespace sky {

using namespace physics_internal;

WheelCollider::WheelCollider(WheelColliderDesc desc) : desc_(desc) {
  desc_.radius = std::max(desc_.radius, 1e-3f);
  desc_.suspensionDistance = std::max(desc_.suspensionDistance, 0.0f);
  desc_.wheelMass = std::max(desc_.wheelMass, 1e-4f);
  desc_.dampingRate = std::max(desc_.dampingRate, 0.0f);
  desc_.brakeTorque = std::max(desc_.brakeTorque, 0.0f);
}

WheelCollider::~WheelCollider() {
  if (body_) body_->world->UnregisterWheel(*this);
}

void WheelCollider::OnEnable() {
  if (auto* world = PhysicsWorld::Of(GetRuntime())) world->Impl().RegisterWheel(*this);
}

void WheelCollider::OnDisable() {
  if (body_) body_->world->UnregisterWheel(*this);
}

namespace physics_internal {

namespace {

// Spin after one step, solved implicitly so a light wheel on a stiff tyre stays stable. Without a
// fixed force the tyre couples spin and ground speed with stiffness k; with one (grip saturated)
// the tyre pulls with exactly that force. holdTorque (brake and rolling resistance) takes spin away
// towards zero, never past it.
float SolveSpin(const WheelColliderDesc& d, float spin, float dt, float k, float groundSpeed,
                float holdTorque, const float* fixedForce) {
  const float inertia = 0.5f * d.wheelMass * d.radius * d.radius;
  const float inertiaRate = inertia / dt;
  float next;
  if (fixedForce) {
    next = (inertiaRate * spin + d.motorTorque - *fixedForce * d.radius) / (inertiaRate + d.dampingRate);
  } else {
    next = (inertiaRate * spin + d.motorTorque + k * d.radius * groundSpeed) /
           (inertiaRate + d.dampingRate + k * d.radius * d.radius);
  }
  if (holdTorque > 0.0f) {
    const float denominator = inertiaRate + d.dampingRate + (fixedForce ? 0.0f : k * d.radius * d.radius);
    const float cut = holdTorque / denominator;
    next = next > 0.0f ? std::max(0.0f, next - cut) : std::min(0.0f, next + cut);
  }
  return next;
}

// The record of a collider a wheel's ray may hit (what FilteredRayCallback lets through for a cast
// on every layer that passes triggers by), other than the wheel's own body; else null.
const ObjectRecord* WheelSolid(const btBroadphaseProxy& proxy, const btCollisionObject* self) {
  const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
  const auto* record = object == self ? nullptr : static_cast<const ObjectRecord*>(object->getUserPointer());
  return record && !record->isTrigger ? record : nullptr;
}

// Whether a solid whose bounds overlap the box lo-hi is ground within the wheels' reach. A terrain's
// bounds reach from its lowest to its highest point everywhere, so it is asked how high it rises
// under the box.
bool GroundIn(const ObjectRecord& solid, const btVector3& lo, const btVector3& hi) {
  const auto* terrain =
      solid.kind == ObjectRecord::Kind::Standalone ? CastTo<TerrainCollider>(solid.collider) : nullptr;
  return !terrain || terrain->HighestIn({lo.x(), lo.z()}, {hi.x(), hi.z()}) + 0.1f >= lo.y();
}

// True when some solid whose bounds overlap the box is ground: with none, every wheel ray in the
// box misses, and casting them would only say so at greater cost. The solids are gathered in the
// order the broad phase meets them, so that the wheels' rays ask only them (see
// WorldImpl::Raycast).
struct AnyGroundInBox : btBroadphaseAabbCallback {
  AnyGroundInBox(const btCollisionObject* self, const btVector3& lo, const btVector3& hi,
                 std::vector<btBroadphaseProxy*>& colliders)
      : self(self), lo(lo), hi(hi), colliders(colliders) {
    colliders.clear();
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const ObjectRecord* solid = WheelSolid(*proxy, self);
    if (!solid) return true;
    colliders.push_back(const_cast<btBroadphaseProxy*>(proxy));
    if (GroundIn(*solid, lo, hi)) found = true;
    return true;
  }
  const btCollisionObject* self;
  btVector3 lo, hi;
  std::vector<btBroadphaseProxy*>& colliders;
  bool found = false;
};

}  // namespace

bool WorldImpl::GatherWheelGround(const btCollisionObject* self, const btVector3& lo, const btVector3& hi) {
  AnyGroundInBox ground(self, lo, hi, wheelGround);
  broadphase.aabbTest(lo, hi, ground);
  return ground.found;
}

bool WorldImpl::GroundMayBeIn(const btCollisionObject* self, const btVector3& lo, const btVector3& hi) const {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(lo[i]) || !std::isfinite(hi[i])) return true;
  }
  // The broad phase's overlap test of two boxes, widened to say yes where either of its forms
  // would (a NaN bound fails the plain comparisons but passes the vector ones).
  auto overlaps = [&](const btBroadphaseProxy& proxy) {
    const btDbvtVolume& box = BroadphaseRay::Box(proxy);
    for (int i = 0; i < 3; ++i) {
      if (box.Maxs()[i] < lo[i] || hi[i] < box.Mins()[i]) return false;
    }
    return true;
  };
  auto ground = [&](const btBroadphaseProxy* proxy) {
    const ObjectRecord* solid = overlaps(*proxy) ? WheelSolid(*proxy, self) : nullptr;
    return solid && GroundIn(*solid, lo, hi);
  };
  if (Columns(staticColumns, false).AnyNear(lo, hi, ground) ||
      Columns(bodyColumns, true).AnyNear(lo, hi, ground))
    return true;
  // Last, as asking a terrain how high it rises costs the most.
  for (const ObjectRecord* terrain : terrains) {
    const btBroadphaseProxy* proxy = terrain->object->getBroadphaseHandle();
    if (terrain->inWorld && proxy && ground(proxy)) return true;
  }
  return false;
}

void WorldImpl::StepWheels(float dt) {
  std::vector<glm::vec3>& anchors = wheelAnchors;
  for (auto& record : bodies) {
    if (record->wheels.empty() || record->body->IsKinematic()) continue;
    btRigidBody& rigid = *record->rigid;
    const btTransform& pose = rigid.getWorldTransform();
    const glm::quat bodyRotation = ToGlm(pose.getRotation());
    const glm::vec3 bodyPosition = ToGlm(pose.getOrigin());
    const glm::vec3 up = bodyRotation * glm::vec3(0, 1, 0);
    const glm::quat entityRotationInverse = glm::inverse(record->entity->GetTransform().Rotation());
    const glm::vec3 entityPosition = record->entity->GetTransform().Position();
    // Every wheel's anchor, and the box holding every wheel's ray: is the ground within reach?
    anchors.clear();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (WheelCollider* wheel : record->wheels) {
      // The wheel's anchor rides with the body's simulated pose (the entity may lag a step behind).
      const glm::vec3 local =
          entityRotationInverse * (wheel->GetEntity().GetTransform().Position() - entityPosition);
      const glm::vec3 anchor = bodyPosition + bodyRotation * local;
      anchors.push_back(anchor);
      const glm::vec3 end = anchor - up * (wheel->desc_.suspensionDistance + wheel->desc_.radius);
      lo.setMin(ToBt(glm::min(anchor, end)));
      hi.setMax(ToBt(glm::max(anchor, end)));
    }
    const btVector3 margin(0.01f, 0.01f, 0.01f);
    lo -= margin;
    hi += margin;
    // High in the air the columns say at little cost that the broad phase would find no ground.
    const bool groundInReach =
        GroundMayBeIn(record->object.get(), lo, hi) && GatherWheelGround(record->object.get(), lo, hi);
    for (std::size_t w = 0; w < record->wheels.size(); ++w) {
      WheelCollider* wheel = record->wheels[w];
      const WheelColliderDesc& d = wheel->desc_;
      const glm::vec3 anchor = anchors[w];
      const float reach = d.suspensionDistance + d.radius;
      const auto hit =
          groundInReach ? Raycast(anchor, -up, reach, kAllLayers, false, record->object.get(), &wheelGround)
                        : std::nullopt;
      if (!hit) {
        wheel->grounded_ = false;
        wheel->compression_ = 0.0f;
        wheel->suspensionForce_ = 0.0f;
        wheel->spin_ = SolveSpin(d, wheel->spin_, dt, 0.0f, 0.0f, d.brakeTorque, nullptr);
        continue;
      }
      const float compression = reach - hit->distance;
      const float compressionSpeed = wheel->grounded_ ? (compression - wheel->compression_) / dt : 0.0f;
      const float load = std::max(0.0f, d.spring * compression + d.damper * compressionSpeed);

      const glm::vec3 normal = hit->normal;
      const glm::vec3 steered =
          bodyRotation *
          (glm::angleAxis(glm::radians(d.steerAngle), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1));
      glm::vec3 forward = steered - normal * glm::dot(steered, normal);
      const float forwardLength = glm::length(forward);
      forward = forwardLength > 1e-5f ? forward / forwardLength : glm::vec3(0.0f);
      const glm::vec3 side =
          forwardLength > 1e-5f ? glm::normalize(glm::cross(normal, forward)) : glm::vec3(0.0f);

      const glm::vec3 contactVelocity = ToGlm(rigid.getVelocityInLocalPoint(ToBt(hit->point - bodyPosition)));
      const float forwardSpeed = glm::dot(contactVelocity, forward);
      const float sideSpeed = glm::dot(contactVelocity, side);
      const float limit = d.grip * load;
      const float k = d.slipStiffness * load;

      const float hold = d.brakeTorque + std::max(0.0f, d.rollingResistance) * load * d.radius;
      float spin = SolveSpin(d, wheel->spin_, dt, k, forwardSpeed, hold, nullptr);
      float forwardForce = k * (spin * d.radius - forwardSpeed);
      if (std::abs(forwardForce) > limit) {
        forwardForce = std::copysign(limit, forwardForce);
        spin = SolveSpin(d, wheel->spin_, dt, k, forwardSpeed, hold, &forwardForce);
      }
      float sideForce = std::clamp(-k * sideSpeed, -limit, limit);
      const float combined = std::hypot(forwardForce, sideForce);
      if (combined > limit && combined > 0.0f) {
        forwardForce *= limit / combined;
        sideForce *= limit / combined;
      }
      // Forces act at the wheel's anchor, not at the ground: a light body with a high centre of
      // mass would otherwise trip over its own tyres.
      const glm::vec3 force = up * load + forward * forwardForce + side * sideForce;
      rigid.applyForce(ToBt(force), ToBt(anchor - bodyPosition));

      wheel->grounded_ = true;
      wheel->compression_ = compression;
      wheel->suspensionForce_ = load;
      wheel->contactPoint_ = hit->point;
      wheel->spin_ = spin;
    }
  }
}

}  // namespace physics_internal
}  // namespace sky
