#include "gameplay/explosion_with_delay.h"

#include "gameplay/game_manager.h"
#include "gameplay/homing_missile.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"

namespace sky {
namespace {

void Wreck(Entity& object) {
  Entity* wreck = object.Parent();
  if (!wreck) return;
  auto game = Find<GameManager>();
  const MaterialPtr material = game ? game->DestroyedMaterial() : nullptr;
  for (MeshRenderer* mesh : wreck->GetComponentsInChildren<MeshRenderer>(true)) {
    if (material) {
      mesh->material = material;
    } else {
      mesh->MaterialInstance().color = {0.08f, 0.07f, 0.06f, 1.0f};  // no wreck material: blackened
    }
  }
}

}  // namespace

void ExplosionWithDelay::OnEnable() {
  StartTask(Explosions());
  if (!Rockets.empty()) StartTask(Launches());
}

Task ExplosionWithDelay::Explosions() {
  co_await RealSeconds(startDelay);
  for (const Ref<Entity>& ref : Objects) {
    if (Entity* object = ref.Get()) {
      if (DestroyMaterial) Wreck(*object);
      object->SetActive(true);
      SetOffExplosion(*object);
    }
    co_await RealSeconds(delayBetween);
  }
}

Task ExplosionWithDelay::Launches() {
  co_await RealSeconds(startDelayRocket);
  for (const Ref<Entity>& ref : Rockets) {
    if (Entity* rocket = ref.Get()) {
      rocket->SetParent(nullptr, true);
      rocket->SetActive(true);
    }
    co_await RealSeconds(delayBetweenRockets);
  }
}

}  // namespace sky
