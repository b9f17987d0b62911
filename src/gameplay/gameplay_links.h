#pragma once
// What level play needs from parts of the game built elsewhere: reward bundles and their chest
// reveal (the story's roles are in story/story_roles.h). Each is a role: an abstract interface the
// owning component implements alongside Component. Level play finds a role with Find (the first
// active one in the loaded scenes) or on a given entity (FindOn), and skips the call, or takes the
// path the game takes when the feature says no, while nothing implements it. Nothing here changes
// when those parts arrive.

#include "platform/scene/find.h"

namespace sky {

// A reward bundle (gold, diamonds, XP, spins, aircraft cards) on a scene object. Level play holds the
// objects carrying bundles (GameManager::prizes, ScoringManager::DailyMissionReward).
class RewardBundle {
public:
  virtual ~RewardBundle() = default;
  // Credits the bundle to the store, then opens the chest reveal through the live scene's
  // GameManager::GiveChestReward (which ends in GameManager::CloseChestRewardPanel).
  // Called by the game manager for a watched level-end offer and by scoring for a daily mission.
  virtual void GiveReward() = 0;
};

// The chest reveal panel, on the root of GameManager::ChestRewardPanelToInstantiate.
class ChestReveal {
public:
  virtual ~ChestReveal() = default;
  // Called once, right after the panel is created, with the bundle already credited. The reveal
  // ends by calling GameManager::CloseChestRewardPanel and then ScoringManager::UpdateUI.
  virtual void SetDataAndShowReward(RewardBundle& reward) = 0;
};

// Best times, ghosts and achievements: told how each scored flight ended. Scoring calls it once per
// result, after paying, before the result panel shows (so the panel can name the best time).
class LevelRecords {
public:
  virtual ~LevelRecords() = default;
  // A completed level (not a daily mission), `seconds` as the result panel shows it.
  virtual void LevelCompleted(float seconds, int stars) = 0;
  virtual void LevelLost() = 0;
};

}  // namespace sky
