#include "gameplay/drop_item.h"

#include "gameplay/gameplay_random.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

void DropItem::OnCreate() { StartTask(Release()); }

Task DropItem::Release() {
  co_await RealSeconds(startDelay);
  for (std::size_t i = 0; i < Objects.size(); ++i) {
    if (Entity* object = Objects[i].Get()) {
      object->SetActive(true);
      object->SetParent(nullptr, true);
      if (useForce) {
        if (auto* body = object->GetComponent<RigidBody>()) {
          body->AddForce(2.0f * (RandomInsideUnitBall() - glm::vec3(0.0f, 0.0f, 1.0f)), ForceMode::Impulse);
        }
      }
    }
    co_await RealSeconds(delayBetween);
  }
}

void DropItem::OnDisable() {
  for (const Ref<Entity>& ref : Objects) {
    if (Entity* object = ref.Get(); object && !object->IsDestroyed()) GetRuntime().Destroy(*object);
  }
}

}  // namespace sky
