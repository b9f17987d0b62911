#pragma once
// Places the story of assets/data/story.json (story_data.h) in a built level of the gameplay
// scene: its intro dialogue, its onboarding hints, its completion cinematics, its opponents' race
// speed and its hazards. A level the file does not name is left as it was built.
//
//   Level <mode>-<number>   + OnboardingStartStopTrigger (the hint shown after a delay; the level
//                             manager enables it when play starts), ClosedThrottle
//     Hints/Hint <i>        a volume the aircraft flies into (OnboardingStartStopTrigger)
//     Intro                 the level's intro cutscene (CutsceneManager); a race's countdown
//                           follows it as its continuation
//       Briefing            the pilot and the controller on the main apron and the camera on them
//       Speech              canvas 26, over the HUD's dialogue box: ControllerPanel, PilotPanel
//                           (TypewriterEffect each, with its continue mark "More")
//     Cinematics/Cinematic <i>   completion shots after the finish (LevelCompleteCutscene): Track,
//                                Plane (the level's aircraft on a DollyCart), Camera, Bars
//     Hazards/Missile <i>      a radar site beside the course and a homing missile that flies at it
//                              once the aircraft passes the volume "Cue" (SwitchOnWhenEntered)
//     Hazards/Depot <i>        a row of fuel tanks going up one after another and a rack's rockets
//                              leaving (ExplosionWithDelay), cued the same way
//   Opponents/Opponent <i>  + DollySpeedManager and ObjectPositionChecker (rubber-banding)

#include <vector>

#include "content/story_data.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace sky {

// Closes the throttle when the level is set up, so the first hint can teach opening it.
class ClosedThrottle : public Component {
public:
  void OnCreate() override;
};

// Switches `objects` on the first time the player's aircraft flies into its trigger volume.
class SwitchOnWhenEntered : public Component {
public:
  std::vector<Ref<Entity>> objects;
  bool once = true;

  void OnTriggerEnter(Entity& other) override;
};

// A rocket of a set piece: when switched on it is launched along its forward axis.
class LaunchRocketOnEnable : public Component {
public:
  void OnEnable() override;
};

// Adds `story` to `level` (built by BuildLevel, switched off); `data` says where the briefing is.
void AddLevelStory(Scene& scene, Entity& level, const LevelStory& story, const StoryData& data);

}  // namespace sky
