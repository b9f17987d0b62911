#pragma once
// What the menus need from parts of the game built elsewhere: the chest reveal of a reward bundle
// and the display models of the aircraft. Each is a small interface that the owning component implements (alongside
// Component); the menus find it in the scene and skip the call when nothing implements it.

#include <functional>
#include <string>

#include "platform/scene/scene.h"

namespace sky {

// The reward bundle paid by reward features (gold, diamonds, XP, spins, aircraft cards); defined
// by the rewards subsystem. The menu only passes it on by reference.
struct SpinnerRewards;

// The reveal panel created for a reward bundle.
class ChestRewardReveal {
public:
  virtual ~ChestRewardReveal() = default;
  // Takes the bundle and plays the reveal.
  virtual void SetDataAndShowReward(const SpinnerRewards& reward) = 0;
};

// A display model by aircraft model id; an empty prefab for an unknown id.
using ModelPrefabs = std::function<Prefab(const std::string& modelId)>;

}  // namespace sky
