#include "flight/destroyed_body_part.h"

#include "flight/damaged_wing.h"
#include "flight/flight_random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/entity.h"

namespace sky {

void DestroyedBodyPart::Destroyed() {
  Entity& part = GetEntity();
  RigidBody* body = part.GetComponent<RigidBody>();
  if (!body) {
    body = &part.AddComponent<RigidBody>();
    BoxColliderDesc box;
    const MeshRenderer* renderer = part.GetComponent<MeshRenderer>();
    if (renderer && renderer->mesh) {
      const Bounds& bounds = renderer->mesh->GetBounds();
      box.size = glm::max(bounds.max - bounds.min, glm::vec3(0.05f));
      box.center = bounds.Center();
    }
    part.AddComponent<BoxCollider>(box);
  }
  part.SetParent(nullptr, true);
  body->AddForce(force * RandomInsideUnitSphere(), ForceMode::Impulse);
  // A broken wing goes on being pushed about, trailing its smoke.
  if (auto* wing = part.GetComponent<DamagedWing>()) {
    wing->ApplyDamage();
    wing->SetEnabled(true);
  }
  if (Entity* smoke = part.FindChild("DamageSmoke")) {
    if (auto* effect = smoke->GetComponent<ParticleEffect>()) effect->Play();
  }
}

}  // namespace sky
