/*
 * Takes a spin from the button press to the payout. StartSpin picks a target segment, RotateWheel
 * turns the disc frame by frame and then starts Payout, which waits and calls GivePrize. The prize
 * paid is the one in _selectReward, which is set from outside through SelectedReward, not the
 * target itself. The spinning flag holds from the start of the turn to the payout and keeps a
 * second turn from starting. The light shows are endless tasks on the same component, switched by
 * AnimateWheel.
 */
#include "rewards/fortune_wheel.h"

#include <spdlog/spdlog.h>

#include "ads/ad_service.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"
#include "rewards/fortune_wheel_config.h"
#include "rewards/rewards_random.h"

namespace sky {

namespace {
constexpr int kTickPlayers = 5;
constexpr int kGapFirst = 7, kGapLength = 7;  // light positions 7..13 stay dark
}  // namespace

Ref<FortuneWheel> FortuneWheel::Instance() {
  static Ref<FortuneWheel> instance;
  if (!instance) {
    instance = Find<FortuneWheel>();
  }
  return instance;
}

int FortuneWheel::rewardCount() const {
  auto config = FortuneWheelConfig::Instance();
  return config ? static_cast<int>(config->prizes.size()) : 0;
}

// With no prizes it returns 0 before reaching the distribution, whose range 0 to n - 1 would be
// invalid. The bounds are inclusive, hence the n - 1.
int FortuneWheel::targetToStopOn() {
  const int n = rewardCount();
  if (n <= 0) return 0;
  return pickTarget ? pickTarget(n) : std::uniform_int_distribution<int>(0, n - 1)(RewardsRandom());
}

void FortuneWheel::ShowSpinCount() {
  if (RemainingSpins)
    RemainingSpins->text = "Remaining Spins: " + std::to_string(GameConstants::GetSpinner());
}

void FortuneWheel::ShowAdBanner() {
  if (AdBanner) AdBanner->SetActive(GameConstants::GetSpinner() <= 0);
}

void FortuneWheel::OnCreate() {
  if (SpinButton) SpinButton->SetActive(true);
  ShowAdBanner();
  ShowSpinCount();
}

void FortuneWheel::OnEnable() { ads::LogEvent("spin_to_win_panel_opened"); }

void FortuneWheel::OnStart() {
  if (auto config = FortuneWheelConfig::Instance()) dots = config->illuminatiDots;
  _coins = PlayerData().GetInt(COINS_COUNT, 3000);
  Ref<FortuneWheel> self(this);
  if (spinButton) {
    spinButton->AddListener([self] {
      if (self) self->onClickSpinNow();
    });
  }
  spinning = false;

  const int n = rewardCount();
  // The division is between integers, so the step is in whole degrees: 8 prizes give 45. Zero
  // prizes are caught first to avoid dividing by zero.
  anglePerReward = n > 0 ? static_cast<float>(360 / n) : 0.0f;
  wheelParts.clear();
  if (wheelPartsParent) {
    // Children without a WheelPart are passed over, so a part's index counts parts, not children.
    for (Entity* child : wheelPartsParent->Children()) {
      if (auto* part = child->GetComponent<WheelPart>()) wheelParts.emplace_back(part);
    }
  }
  // Part i is set back by i steps, so turning the disc forward by i steps brings it to where part
  // 0 stood. With 8 prizes, part 2 sits at -90 degrees.
  for (int i = 0; i < n && i < static_cast<int>(wheelParts.size()); ++i) {
    WheelPointer::SetAngle(wheelParts[static_cast<std::size_t>(i)]->GetEntity(),
                           -anglePerReward * static_cast<float>(i));
  }

  lightObjs.clear();
  if (lightsParent) {
    for (Entity* child : lightsParent->Children()) {
      if (auto* light = child->GetComponent<DotLight>()) lightObjs.emplace_back(light);
    }
  }
  const int lights = lightCount();
  // The dark gap takes up positions of its own: 29 lights and 7 gap places make 36, or 10 degrees
  // each. The added gap also keeps the divisor above zero when there are no lights.
  anglePerLight = static_cast<float>(360 / (lights + kGapLength));
  for (int k = 0; k < lights; ++k) {
    // Lights 0 to 6 keep their number as position; light 7 jumps the gap to position 14.
    const int position = k < kGapFirst ? k : k + kGapLength;
    WheelPointer::SetAngle(lightObjs[static_cast<std::size_t>(k)]->GetEntity(),
                           -anglePerLight * static_cast<float>(position));
  }

  audSource.clear();
  for (int i = 0; i < kTickPlayers; ++i) {
    AudioSource& player = GetEntity().AddComponent<AudioSource>();
    player.playOnCreate = false;
    player.spatial = false;
    audSource.emplace_back(&player);
  }
}

void FortuneWheel::onClickSpinNow() {
  if (GameConstants::GetSpinner() >= 1) {
    GameConstants::DecrementSpinner();
    ShowSpinCount();
    StartSpin();
  } else {
    ads::ShowRewardedVideo(2);  // its reward calls StartSpin
  }
}

void FortuneWheel::buttonpress() {
  Ref<FortuneWheel> self(this);
  if (spinButton) {
    spinButton->AddListener([self] {
      if (self) self->onClickSpinNow();
    });
  }
}

void FortuneWheel::StartSpin() {
  ads::LogEvent("spin_to_win_spinstart");
  if (SpinButton) SpinButton->SetActive(false);
  if (Cross) Cross->interactable = false;
  // A second request while turning is used up, but the disc does not start again.
  if (spinning) return;
  if (anim) anim->SetEnabled(true);
  // The target becomes an angle plus whole turns: segment 3 of 8 with 5 turns gives 45 * 3 + 360 *
  // 5 = 1935 degrees. Without a config the duration is 0 and the disc is set to its end angle at
  // once.
  const int target = targetToStopOn();
  auto config = FortuneWheelConfig::Instance();
  const int turns = config ? config->speedMultiplier : 0;
  const int seconds = config ? config->duration : 0;
  StartTask(RotateWheel(static_cast<float>(seconds),
                        anglePerReward * static_cast<float>(target) + 360.0f * static_cast<float>(turns)));
}

Task FortuneWheel::RotateWheel(float time, float maxAngle) {
  spinning = true;
  if (!wheelToRotate) co_return;
  float elapsed = 0.0f;
  const float start = WheelPointer::AngleOf(*wheelToRotate);
  // Subtracting the start makes the end angle the same from any starting position. From 30 degrees
  // with a maxAngle of 1935, delta is 1884 and the disc ends at 1914, which is 21 short of 1935.
  const float delta = maxAngle - start - kRestOffset;
  auto config = FortuneWheelConfig::Instance();
  while (elapsed < time) {
    // The curve turns the share of time passed into the share of the turn done; without a config
    // the disc moves at an even speed.
    const float share = config ? config->animationCurve.Evaluate(elapsed / time) : elapsed / time;
    WheelPointer::SetAngle(*wheelToRotate, start + delta * share);
    co_await NextFrame();
    elapsed += GetTime().DeltaTime();
  }
  // The loop ends on the first frame past the time without drawing it, so the exact end angle is
  // set here.
  WheelPointer::SetAngle(*wheelToRotate, start + delta);
  StartTask(Payout());
}

Task FortuneWheel::Payout() {
  co_await GameSeconds(kPayoutDelay);
  GivePrize();
}

void FortuneWheel::GivePrize() {
  if (winParticles) winParticles->SetActive(false);
  spinning = false;
  auto config = FortuneWheelConfig::Instance();
  // An index outside the prize list or an empty slot pays nothing, and the wheel is still made
  // ready for the next spin.
  if (config && _selectReward >= 0 && _selectReward < static_cast<int>(config->prizes.size())) {
    if (const Ref<SpinnerRewards>& prize = config->prizes[static_cast<std::size_t>(_selectReward)])
      prize->GiveReward();
  }
  _selectReward = 0;
  if (SpinButton) SpinButton->SetActive(true);
  if (Cross) Cross->interactable = true;
  // Paying for a spin updates the count's text but not the banner, so the banner is brought up to
  // date here.
  ShowAdBanner();
}

void FortuneWheel::PlayHitClip() {
  auto config = FortuneWheelConfig::Instance();
  for (const Ref<AudioSource>& player : audSource) {
    if (!player || player->IsPlaying()) continue;
    player->clip = config ? config->tingSound : nullptr;
    player->Play();
    return;
  }
}

// An index outside the ring is ignored, which lets the shows run with few lights or none. The
// picture must be 0 or 1, the two entries of dots.
void FortuneWheel::SetLight(int index, int picture) {
  if (index < 0 || index >= lightCount()) return;
  if (const Ref<DotLight>& light = lightObjs[static_cast<std::size_t>(index)]; light && light->spRend) {
    light->spRend->sprite = dots[static_cast<std::size_t>(picture)];
  }
}

void FortuneWheel::AnimateWheel(bool playAnim) {
  StopAllTasks();
  // A show stopped midway can leave lights on, so the ring is reset before the next one starts.
  for (int i = 0; i < lightCount(); ++i) SetLight(i, 0);
  if (playAnim) {
    StartTask(StandingShow());
  } else {
    for (int start : {0, 10, 20}) StartTask(Chaser(start));
  }
}

// Even and odd lights swap pictures every 0.2 s. The limit is drawn anew at each blink, so
// counting from 0 a sweep can come at the 10th blink and comes at the 29th at the latest.
Task FortuneWheel::StandingShow() {
  int even = 0, odd = 1;
  for (;;) {
    co_await GameSeconds(0.2);
    ++count;
    for (int i = 0; i < lightCount(); ++i) SetLight(i, i % 2 == 0 ? even : odd);
    std::swap(even, odd);
    if (count < std::uniform_int_distribution<int>(10, 29)(RewardsRandom())) continue;
    // A sweep round the ring, then the blinking again.
    for (int i = 0; i < lightCount(); ++i) {
      SetLight(i, 1);
      co_await GameSeconds(0.05);
      SetLight(i, 0);
      co_await NextFrame();
    }
    count = 0;
    even = 0;
    odd = 1;
  }
}

// Lights a pair for 0.1 s, then moves on by two. With 29 lights a chaser starting at 20 shows the
// pairs from 20 to 26, reaches 28, where no full pair is left, and goes back to 0.
Task FortuneWheel::Chaser(int i) {
  for (;;) {
    co_await GameSeconds(0.05);
    if (i < lightCount() - 1) {
      SetLight(i, 1);
      SetLight(i + 1, 1);
      co_await GameSeconds(0.1);
      SetLight(i, 0);
      SetLight(i + 1, 0);
      i += 2;
    } else {
      i = 0;
    }
  }
}

// The coins are loaded in OnStart and written back here, when the app is paused; resuming needs no
// work.
void FortuneWheel::OnAppPause(bool paused) {
  if (!paused) return;
  PlayerData().SetInt(COINS_COUNT, _coins);
  PlayerData().Flush();
}

}  // namespace sky
