#pragma once
// The fortune wheel of the main menu: a spin uses a stored spin (or, with none left, a rewarded
// ad with reward code 2, whose reward calls StartSpin); the disc turns along the config's curve
// with whole extra turns and comes to rest on a random segment; 2.5 s (game time) after it stops
// the segment that last passed the pointer is paid as a bundle with its chest reveal. Lights blink
// while it stands and chase while it spins; rim pins tick against the pointer.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/wheel_parts.h"

namespace sky {

class FortuneWheel : public Component {
public:
  static constexpr const char* COINS_COUNT = "COINS_COUNT";
  static constexpr float kRestOffset = 21.0f;  // degrees the disc stops short of its target angle
  static constexpr double kPayoutDelay = 2.5;  // seconds of game time after the stop

  Ref<Animator> anim;  // enabled when a spin starts
  Ref<Button> spinButton;
  Ref<Entity> SpinButton;     // the spin button's object, hidden during a spin
  Ref<Button> Cross;          // close button, not interactable during a spin
  Ref<Entity> wheelToRotate;  // the disc
  Ref<Entity> wheelPartsParent;
  Ref<Entity> lightsParent;
  Ref<Entity> winParticles;
  int count = 0;                            // blink cycles of the standing show
  int cost = 300;                           // declared; not read
  std::vector<Ref<AudioSource>> audSource;  // five tick players, made when the wheel starts
  std::vector<Ref<WheelPart>> wheelParts;
  std::vector<Ref<DotLight>> lightObjs;
  std::array<std::string, 2> dots{};
  Ref<Text> RemainingSpins;
  Ref<Entity> AdBanner;  // shown when the next spin is paid by an ad
  bool spinning = false;
  float anglePerReward = 0.0f;
  float anglePerLight = 0.0f;

  // The scene's wheel (cached; searched for when none is).
  static Ref<FortuneWheel> Instance();

  // The spin button: a stored spin, or a rewarded ad with code 2 when none is left.
  void onClickSpinNow();
  // Starts turning (also the ad reward for code 2, which uses no stored spin).
  void StartSpin();
  // Adds onClickSpinNow once more as a listener of the spin button.
  void buttonpress();
  // Stops every timed sequence of the wheel (a running spin included) and starts a light show:
  // blinking while standing (true) or three chasers while spinning (false).
  void AnimateWheel(bool playAnim);
  // A rim pin touched the pointer: one tick on a free player of the pool (dropped when all five play).
  void PlayHitClip();

  int rewardCount() const;
  int lightCount() const { return static_cast<int>(lightObjs.size()); }
  int targetToStopOn();
  int SelectedReward() const { return _selectReward; }
  void SelectedReward(int index) { _selectReward = index; }
  int Coins() const { return _coins; }
  void Coins(int coins) { _coins = coins; }

  // The segment a spin stops on, given N (empty: uniform over 0..N-1); tests choose it.
  std::function<int(int)> pickTarget;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnAppPause(bool paused) override;

private:
  Task RotateWheel(float time, float maxAngle);
  Task Payout();
  void GivePrize();
  Task StandingShow();
  Task Chaser(int start);
  void SetLight(int index, int picture);
  void ShowSpinCount();
  void ShowAdBanner();

  int _selectReward = 0;
  int _coins = 0;
};

}  // namespace sky
