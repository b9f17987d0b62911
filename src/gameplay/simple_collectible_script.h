#pragma once
// A checkpoint collectible: a trigger volume the player's aircraft flies through once. Passing it
// switches it off, plays the checkpoint sound and acts by its type.

#include "platform/scene/component.h"

namespace sky {

class SimpleCollectibleScript : public Component {
public:
  enum CollectibleTypes {
    Finish = 0,                           // tagged "Finish"; the aircraft completes the level there
    NextCheckPoint = 1,                   // LevelManager::NextCheckPoint
    OnBoardingTriggerNextCheckPoint = 2,  // LevelManager::NextOnboardingCheckpoint
    NoType = 3,                           // nothing
    Star = 4,                             // destroyed
    Wing = 5,                             // destroyed
  };

  CollectibleTypes CollectibleType = NoType;
  bool rotate = false;         // spin for show
  float rotationSpeed = 0.0f;  // degrees per second about the world vertical

  void OnCreate() override;  // a Finish collectible takes the tag "Finish"
  void OnFrame() override;
  // A collider tagged "Player" entering collects it.
  void OnTriggerEnter(Entity& other) override;

private:
  void Collect();
};

}  // namespace sky
