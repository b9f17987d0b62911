#include "gameplay/homing_missile.h"

#include "audio/sound_controller.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"

namespace sky {

glm::vec3 HomingMissile::Step(const glm::vec3& from, const glm::vec3& to, float speed, float dt) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  const glm::vec3 u = length <= 1e-5f ? glm::vec3(0.0f) : d / length;
  return from + u * speed * dt;
}

void HomingMissile::OnEnable() {
  if (!rb) rb = GetEntity().GetComponent<RigidBody>();
}

void HomingMissile::OnPhysicsStep() {
  Entity* aim = target.Get();
  if (!aim) return;
  const glm::vec3 at = GetTransform().Position();
  const glm::vec3 goal = aim->GetTransform().Position();
  const float step = speed * GetTime().PhysicsStep();
  // Arriving is an impact too: a target without a body of its own may report no contact.
  if (glm::distance(at, goal) <= step) {
    Impact();
    return;
  }
  const glm::vec3 next = Step(at, goal, speed, GetTime().PhysicsStep());
  if (RigidBody* body = rb.Get()) {
    body->MovePosition(next);
  } else {
    GetTransform().SetPosition(next);
  }
}

void HomingMissile::OnCollisionEnter(const Collision&) { Impact(); }

void HomingMissile::OnTriggerEnter(Entity& other) {
  // Its own volume meets the ground, the sea or the target; other volumes (rings, hints, the
  // map's edge, an aircraft passing) are not in the way.
  bool partOfTarget = false;
  for (const Entity* e = &other; e && !partOfTarget; e = e->Parent()) partOfTarget = e == target.Get();
  if (partOfTarget || other.CompareTag("Ground") || other.CompareTag("Water")) Impact();
}

void HomingMissile::Impact() {
  if (Explosion && runOnce) {
    runOnce = false;
    Entity& blast = *Explosion;
    if (Entity* aim = target.Get()) blast.SetParent(aim, true);
    blast.SetActive(true);
    SetOffExplosion(blast);
  }
  GetRuntime().Destroy(GetEntity());
}

void SetOffExplosion(Entity& effect) {
  for (ParticleEffect* particles : effect.GetComponentsInChildren<ParticleEffect>(true)) {
    particles->Play();
    Entity* parent = particles->GetEntity().Parent();
    if (auto* sound = parent ? parent->GetComponent<PlaySound>() : nullptr) sound->Play();
  }
}

}  // namespace sky
