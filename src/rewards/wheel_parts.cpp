/*
 * Turns the disc's rotation into contact events for the wheel. After each frame the pointer sweeps
 * the angle the disc has covered, compares the parts touching it with those of the step before,
 * and notifies the new ones. A segment then selects its prize and a pin plays the tick, both
 * through the FortuneWheel instance. Segments take their prize from their position among their
 * siblings, so child order must match the order of the prize list.
 */
#include "rewards/wheel_parts.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/entity.h"
#include "platform/ui/ui_layer.h"
#include "rewards/fortune_wheel.h"
#include "rewards/fortune_wheel_config.h"

namespace sky {
namespace {

int ChildIndex(const Entity& entity) {
  const Entity* parent = entity.Parent();
  if (!parent) return 0;
  const std::vector<Entity*> siblings = parent->Children();
  const auto at = std::find(siblings.begin(), siblings.end(), &entity);
  return at == siblings.end() ? 0 : static_cast<int>(at - siblings.begin());
}

// The signed difference a - b folded into -180..180.
float AngleBetween(float a, float b) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 350 against 10 gives
  // 340, then -20.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

void WheelPart::OnStart() {
  myIndex = ChildIndex(GetEntity());
  // The prize's object is named for the player ("250 Gold"); that is what the segment reads.
  auto config = FortuneWheelConfig::Instance();
  if (!config || !valueText || myIndex >= static_cast<int>(config->prizes.size())) return;
  if (const Ref<SpinnerRewards>& prize = config->prizes[static_cast<std::size_t>(myIndex)]) {
    valueText->text = prize->GetEntity().Name();
  }
}

void WheelPart::OnPointerEnter() {
  auto wheel = FortuneWheel::Instance();
  if (!wheel) return;
  // The inner max keeps the upper bound at 0 when the wheel has no rewards, as std::clamp needs
  // bounds in order.
  wheel->SelectedReward(std::clamp(myIndex, 0, std::max(0, wheel->rewardCount() - 1)));
}

void DotForSound::OnStart() {
  if (!pointSprite) pointSprite = GetEntity().GetComponent<UiImage>();
}

void DotForSound::OnPointerEnter() {
  if (auto wheel = FortuneWheel::Instance()) wheel->PlayHitClip();
}

void SetSortOrder::OnStart() {
  if (!textMeshPro) textMeshPro = GetEntity().GetComponent<Text>();
  UiLayer* layer = GetEntity().GetComponent<UiLayer>();
  // A layer is added only when the object has none, so one set up in the scene is reused and just
  // gets the new order.
  if (!layer) layer = &GetEntity().AddComponent<UiLayer>();
  layer->sortOrder = layerID;
}

float WheelPointer::AngleOf(const Entity& entity) {
  // The angle is read from where the rotated x axis points. atan2 gives -180..180, so a quarter
  // turn clockwise comes out as -90 and is returned as 270.
  const glm::vec3 x = entity.GetTransform().localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
  float degrees = glm::degrees(std::atan2(x.y, x.x));
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees;
}

void WheelPointer::SetAngle(Entity& entity, float degrees) {
  entity.GetTransform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

void WheelPointer::OnLateFrame() {
  if (!disc) return;
  const float discAngle = AngleOf(*disc);
  if (!seenDisc_) {
    // What touches the pointer as the panel opens has not moved onto it: no tick, no prize.
    seenDisc_ = true;
    lastDiscAngle_ = discAngle;
    // This call only fills touching_, which gives the next frame's sweep something to compare
    // with.
    Touch(discAngle, false);
    return;
  }
  // A fast disc turns further in one frame than a pin is wide: sweep the turn in small steps, as
  // continuous contact detection would.
  const float turned = AngleBetween(discAngle, lastDiscAngle_);
  // A turn of 7.5 degrees takes 8 steps of just under one degree. With the default half widths a
  // pin's contact spans 5 degrees, so no step can jump over it. A still disc gets one step, which
  // reports nothing new.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turned) / kSweepStep)));
  for (int i = 1; i <= steps; ++i) {
    Touch(lastDiscAngle_ + turned * static_cast<float>(i) / static_cast<float>(steps), true);
  }
  lastDiscAngle_ = discAngle;
}

// Forgetting the disc angle makes the next late frame start afresh, so a turn made while disabled
// is not swept.
void WheelPointer::OnEnable() { seenDisc_ = false; }

void WheelPointer::Touch(float discAngle, bool report) {
  std::vector<Ref<Component>> now;
  auto touches = [&](float onDisc, float reach) {
    return std::abs(AngleBetween(discAngle + onDisc, angle)) < reach + halfWidth;
  };
  auto wasTouching = [&](const Component& c) {
    return std::any_of(touching_.begin(), touching_.end(),
                       [&](const Ref<Component>& r) { return r.Get() == &c; });
  };
  for (WheelPart* part : disc->GetComponentsInChildren<WheelPart>()) {
    // The pointer's own width widens every contact, so near a border two neighbouring segments can
    // touch at once. Only the one just entered is reported, and it replaces the earlier selection.
    if (!touches(AngleOf(part->GetEntity()) + part->arcCentre, part->arcHalfWidth)) continue;
    now.emplace_back(part);
    if (report && !wasTouching(*part)) part->OnPointerEnter();
  }
  for (DotForSound* pin : disc->GetComponentsInChildren<DotForSound>()) {
    if (!touches(pin->rimAngle, kPinHalfWidth)) continue;
    now.emplace_back(pin);
    if (report && !wasTouching(*pin)) pin->OnPointerEnter();
  }
  // The old list must survive until both loops are done, since wasTouching reads it.
  touching_ = std::move(now);
}

}  // namespace sky
