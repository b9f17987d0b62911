#pragma once
// What the menus need from parts of the game built elsewhere: the fake loading screen's fill bar,
// the chest reveal of a reward bundle, the confetti of an unlock and the display models of the
// aircraft. Each is a small interface that the owning component implements (alongside
// Component); the menus find it in the scene and skip the call when nothing implements it.

#include <functional>
#include <string>

#include "platform/scene/scene.h"

namespace sky {

// The reward bundle paid by reward features (gold, diamonds, XP, spins, aircraft cards); defined
// by the rewards subsystem. The menu only passes it on by reference.
struct SpinnerRewards;

// A fill bar that runs from empty to full over its own duration (the fake loading screen's bar).
class FillBarAnimation {
public:
  virtual ~FillBarAnimation() = default;
  // Restarts the fill from empty.
  virtual void StartAnimating() = 0;
};

// The reveal panel created for a reward bundle.
class ChestRewardReveal {
public:
  virtual ~ChestRewardReveal() = default;
  // Takes the bundle and plays the reveal.
  virtual void SetDataAndShowReward(const SpinnerRewards& reward) = 0;
};

// The scene's confetti burst (it also plays the reward sound).
class ConfettiEffect {
public:
  virtual ~ConfettiEffect() = default;
  virtual void ShowConfetti() = 0;
};

// A display model by aircraft model id; an empty prefab for an unknown id.
using ModelPrefabs = std::function<Prefab(const std::string& modelId)>;

}  // namespace sky
