#pragma once
// A sky change volume: when the player's aircraft enters it, the scene's sky blends into
// skyboxMaterial over 1/transitionSpeed seconds of game time. It fires again only after the
// aircraft has left the volume.
#include "platform/render/sky_material.h"
#include "platform/scene/component.h"

namespace sky {

class SkyboxTransition : public Component {
public:
  SkyMaterialPtr skyboxMaterial;  // the sky to change to
  float transitionSpeed = 5.0f;   // share of the change per second of game time
  SkyMaterialPtr currentSkybox;   // the scene's sky, taken at start; the new one once changed
  bool once = true;               // a change may start on the next entry

  void OnStart() override;
  void OnTriggerEnter(Entity& other) override;
  void OnTriggerExit(Entity& other) override;

private:
  Task Transition();
  TaskId transition_;
};

}  // namespace sky
