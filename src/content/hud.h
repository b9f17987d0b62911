#pragma once
// The gameplay scene's interface: the flight HUD with both control layouts and every panel of a
// flight (pause, objective, free-flight mission, reward offer, result, fade, chest, dialogue), in
// the shared look of ui_style. The builders only lay things out; gameplay_scene.cpp binds the
// buttons to the managers' operations.
//
//   HUD (canvas 10, UiGroup: the game manager's HudCanvas)
//     Controls                 the whole on-screen control overlay
//       JoyStick               layout 0: an on-screen stick (joystick axes)
//       ButtonControl          layout 1: climb, dive, left, right hold buttons (virtual axes)
//       Speed                  slider feeding "Speed"; Boost, AirBrakes, Rocket hold buttons
//       Readouts/Speed, Readouts/Altitude
//       Buttons/Pause, TimeScale (label "Label"), Camera, CameraStyle, Mute, Layout
//       AutoLanding            shown by a runway's landing region
//       Guidance, Objective, Cue, PassFlash   see hud_guidance.h
//   Countdown (canvas 15)      the race start countdown's text
//   ObjectivePanel, MissionPanel (20), PausePanel (30), RewardPanel (40), ResultPanel (50),
//   ChestRewardParent (60), DialogueBox (25), FadeOverlay (90)

#include <vector>

#include "content/hud_button_looks.h"
#include "platform/input/stick_response.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"

namespace sky {

class ButtonController;
class HudGuidance;

struct HudControls {
  Entity* canvas = nullptr;
  UiGroup* group = nullptr;
  Entity* controls = nullptr;
  Entity* joystick = nullptr;
  Entity* buttonControl = nullptr;
  Text* speedText = nullptr;
  Text* altitudeText = nullptr;
  Text* countdownText = nullptr;
  Button* pause = nullptr;
  Button* timeScale = nullptr;
  Text* timeScaleLabel = nullptr;
  Button* camera = nullptr;
  Button* cameraStyle = nullptr;
  Button* mute = nullptr;
  Button* layout = nullptr;
  Button* autoLanding = nullptr;
  AxisHoldButton* boost = nullptr;  // held buttons whose keys show as hints
  AxisHoldButton* airBrakes = nullptr;
  AxisHoldButton* rocket = nullptr;
  ToggleLook* layoutLook = nullptr;  // each toggle's state look; the scene says what it reads
  ToggleLook* muteLook = nullptr;
  ToggleLook* cameraStyleLook = nullptr;
  ButtonController* buttons = nullptr;  // the flight interface's button handler
  HudGuidance* guidance = nullptr;      // objective strip, target marker and arrow, cues
};

struct HudPanels {
  Entity* objective = nullptr;
  Text* objectiveText = nullptr;
  Button* objectiveContinue = nullptr;

  Entity* mission = nullptr;
  Text* missionTitle = nullptr;
  Text* missionText = nullptr;
  Button* missionStart = nullptr;

  Entity* pause = nullptr;
  Button* resume = nullptr;
  Button* pauseRestart = nullptr;
  Button* pauseHome = nullptr;

  Entity* reward = nullptr;
  Text* rewardTimer = nullptr;
  Button* rewardDecline = nullptr;

  Entity* result = nullptr;
  UiImage* resultBackground = nullptr;  // the scoring's PanelBG; its parent is `result`
  Text* resultTitle = nullptr;
  Text* resultReason = nullptr;  // under a failure: what lost the flight
  Text* timeText = nullptr;
  Text* bestText = nullptr;  // the level's best time beside the time taken
  Text* goldText = nullptr;
  Text* xpText = nullptr;
  Text* wingsText = nullptr;
  Text* totalText = nullptr;
  Entity* goldLabel = nullptr;
  Entity* xpLabel = nullptr;
  Entity* wingLabel = nullptr;
  std::vector<Entity*> stars;
  Entity* winButtons = nullptr;
  Entity* loseButtons = nullptr;
  Button* next = nullptr;
  Button* winRestart = nullptr;
  Button* winHome = nullptr;
  Button* doubleReward = nullptr;
  Button* revive = nullptr;
  Button* loseRestart = nullptr;
  Button* loseHome = nullptr;
  Button* skip = nullptr;
  Button* winWatch = nullptr;  // the last flight's replay, with either row
  Button* loseWatch = nullptr;

  Entity* chestParent = nullptr;
  Entity* dialogue = nullptr;
  Button* dialogueNext = nullptr;
  Button* dialogueSkip = nullptr;
  Entity* fade = nullptr;
};

// The flight HUD (hud_controls.cpp); the arrow buttons push the stick as far as `response` says.
HudControls BuildHudControls(Scene& scene, const StickResponse& response = {});
// Every panel, each switched off (hud_panels.cpp).
HudPanels BuildHudPanels(Scene& scene);

}  // namespace sky
