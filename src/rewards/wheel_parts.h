#pragma once
// The small parts of the fortune wheel: a prize segment, a rim pin, a light, the label sort order,
// and the pointer that both segments and pins touch as the disc turns. Angles are degrees about
// the disc's axis, counter-clockwise on screen, 0 straight up.

#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

// One prize segment, the child of wheelPartsParent at index myIndex.
class WheelPart : public Component {
public:
  Ref<UiImage> spRend;
  Ref<Text> valueText;
  std::vector<Ref<Component>> pointCollider;  // declared; not read
  int myIndex = 0;
  // Its contact area on the disc: centre and half width (the pointer's contact, not the picture).
  float arcCentre = 0.0f;
  float arcHalfWidth = 22.5f;

  // Records its child index and shows the name of its prize's object.
  void OnStart() override;
  // The pointer started touching this segment: it is the one to pay, for now.
  void OnPointerEnter();
};

// One pin on the rim; ticks as it passes the pointer.
class DotForSound : public Component {
public:
  Ref<UiImage> pointSprite;  // looked up on its own object when it starts, if not set
  float rimAngle = 0.0f;     // where it sits on the disc
  void OnStart() override;
  void OnPointerEnter();
};

// One light of the ring.
class DotLight : public Component {
public:
  Ref<UiImage> spRend;
};

// Draws its label in front of the disc (its own drawing layer of order layerID).
class SetSortOrder : public Component {
public:
  int layerID = 8;
  Ref<Text> textMeshPro;  // looked up on its own object when it starts
  void OnStart() override;
};

// The fixed pointer: after each frame's turning it reports the segments and pins that started to
// touch it, as the panel's 2D trigger contacts would.
class WheelPointer : public Component {
public:
  Ref<Entity> disc;        // the turning disc; segments and pins are below it
  float angle = 0.0f;      // where the pointer points
  float halfWidth = 2.0f;  // its own contact half width

  void OnEnable() override;
  void OnLateFrame() override;

  // An interface object's angle about the screen's axis (0..360), and setting it.
  static float AngleOf(const Entity& entity);
  static void SetAngle(Entity& entity, float degrees);

private:
  static constexpr float kSweepStep = 1.0f;  // degrees
  static constexpr float kPinHalfWidth = 0.5f;
  // The contacts at this disc angle; `report` tells the parts that newly touch.
  void Touch(float discAngle, bool report);

  std::vector<Ref<Component>> touching_;
  float lastDiscAngle_ = 0.0f;
  bool seenDisc_ = false;
};

}  // namespace sky
