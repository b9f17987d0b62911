/*
 * Collects an item when a matching collider enters its trigger. The entity goes inactive first,
 * then the sound plays, and Collect picks the action by type, handing level progress to
 * LevelManager. A singleton that does not exist just drops its part of the reaction.
 */
#include "gameplay/simple_collectible_script.h"

#include "audio/sound_controller.h"
#include "fx/mine_lookat_target.h"
#include "gameplay/gameplay_links.h"
#include "gameplay/level_manager.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"

namespace sky {

void SimpleCollectibleScript::OnCreate() {
  if (CollectibleType == Finish) GetEntity().SetTag("Finish");
}

void SimpleCollectibleScript::OnFrame() {
  if (rotate) GetTransform().Rotate({0.0f, rotationSpeed * GetTime().DeltaTime(), 0.0f}, true);
}

void SimpleCollectibleScript::OnTriggerEnter(Entity& other) {
  if (!other.CompareTag("Player")) return;
  GetEntity().SetActive(false);
  if (auto sound = SoundController::GetInstance()) sound->PlayCheckpointCollectedSound();
  Collect();
}

void SimpleCollectibleScript::Collect() {
  if (auto lookAt = FindOn<MineLookatTarget>(GetEntity())) lookAt->SetEnabled(false);
  switch (CollectibleType) {
    case NextCheckPoint:
      if (auto level = LevelManager::GetInstance()) level->NextCheckPoint();
      break;
    case OnBoardingTriggerNextCheckPoint:
      if (auto level = LevelManager::GetInstance()) level->NextOnboardingCheckpoint();
      break;
    case Star:
    case Wing:
      // A star or wing leaves the scene for good; the checkpoint types and the default case leave
      // their entity switched off by OnTriggerEnter.
      GetRuntime().Destroy(GetEntity());
      break;
    default:
      break;
  }
}

}  // namespace sky
