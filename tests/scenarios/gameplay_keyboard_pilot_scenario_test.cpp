// A keyboard pilot who knows only what the screen shows: it reads the objective strip and where
// the target's marker or the edge arrow is drawn, and presses only the README's keys through the
// device input, as a player's keyboard would. It finishes the first learner levels and a race on
// the first try.
#include "gameplay_world.h"

namespace sky::test {
namespace {

// What the pilot sees of the HUD this frame.
struct Sight {
  bool objectivePanel = false;  // the level's objective card or its dialogue, waiting for Enter
  std::string objective;        // the strip's line, "" when there is none
  float metres = 0.0f;          // the distance the strip gives
  bool marker = false;          // the target is on screen, at `at`
  bool arrow = false;           // the target is off screen, in direction `at`
  glm::vec2 at{0.0f};           // fractions of the half screen: x right, y up
  glm::vec2 knob{0.0f};         // the on-screen stick's knob, fractions of its travel
  float altitude = 0.0f;        // the read-out, metres
  std::string hintKey;          // the key on the hand of a hint on screen, "" when none shows
};

// The key a hint's key cap names.
Key KeyNamed(const std::string& name) {
  static const std::pair<const char*, Key> kKeys[] = {{"E", Key::E},
                                                      {"Q", Key::Q},
                                                      {"W", Key::W},
                                                      {"A", Key::A},
                                                      {"D", Key::D},
                                                      {"SPACE", Key::Space},
                                                      {"SHIFT", Key::LeftShift},
                                                      {"F", Key::F}};
  for (const auto& [n, key] : kKeys) {
    if (name == n) return key;
  }
  return Key::Count;
}

Sight Look(GameplayWorld& w) {
  Sight s;
  Entity* panel = w.Find("ObjectivePanel");
  Entity* dialogue = w.Find("DialogueBox");
  s.objectivePanel = (panel && panel->ActiveInTree()) || (dialogue && dialogue->ActiveInTree());
  Entity* strip = w.Find("HUD/Controls/Objective/Text");
  if (strip && strip->ActiveInTree()) s.objective = strip->GetComponent<Text>()->text;
  if (const auto dot = s.objective.rfind("\u00b7 "); dot != std::string::npos) {
    s.metres = std::stof(s.objective.substr(dot + std::string("\u00b7 ").size()));
  }
  const UiRect* area = w.Find("HUD/Controls/Guidance")->GetComponent<UiRect>();
  const glm::vec2 half = area->Size() * 0.5f;
  for (const char* name : {"Marker", "Arrow"}) {
    Entity* e = w.Find(std::string("HUD/Controls/Guidance/") + name);
    if (!e || !e->ActiveInTree() || half.x <= 0.0f) continue;
    (std::string(name) == "Marker" ? s.marker : s.arrow) = true;
    s.at = e->GetComponent<UiRect>()->anchoredPosition / half;
  }
  const UiRect* stick = w.Find("HUD/Controls/JoyStick")->GetComponent<UiRect>();
  const UiRect* knob = w.Find("HUD/Controls/JoyStick/Handle")->GetComponent<UiRect>();
  if (stick->Size().x > 0.0f) s.knob = knob->anchoredPosition / (stick->Size().x * 0.5f);
  const std::string altitude = w.Find("HUD/Controls/Readouts/Altitude")->GetComponent<Text>()->text;
  s.altitude = altitude.empty() ? 0.0f : std::stof(altitude);
  if (Entity* hints = w.Find("OnboardingHints"); hints && w.Find("OnboardingDark")->ActiveSelf()) {
    for (Text* cap : hints->GetComponentsInChildren<Text>()) {
      if (cap->GetEntity().Name() == "Text" && cap->GetEntity().Parent()->Name() == "Face")
        s.hintKey = cap->text;
    }
  }
  return s;
}

class KeyboardPilot {
public:
  KeyboardPilot(GameplayWorld& w, bool boost) : w_(w), boost_(boost) {}

  // One frame: look, then hold the keys for it.
  void Fly() {
    const Sight s = Look(w_);
    DeviceInput& device = w_.Device();
    device.BeginFrame();
    if (s.objectivePanel) {
      Tap(Key::Enter);
      return;
    }
    // A hint freezes the flight until its key is held; the throttle is then opened all the way.
    if (!s.hintKey.empty() || hintKey_ != Key::Count) {
      if (!s.hintKey.empty()) {
        hintKey_ = KeyNamed(s.hintKey);
        holdOn_ = hintKey_ == Key::E ? 60 : 0;
      }
      if (hintKey_ != Key::Count) device.SetKey(hintKey_, true);
      if (s.hintKey.empty() && holdOn_-- <= 0) {
        device.SetKey(hintKey_, false);
        hintKey_ = Key::Count;
      }
      w_.World().StepFrames(1);
      return;
    }
    // From the cockpit the marker shows the target against the nose, with no camera lag.
    if (!cockpit_ && !s.objective.empty()) {
      Tap(Key::C);
      cockpit_ = true;
      return;
    }
    // The stick it wants: a bank and a pitch, as fractions of full travel.
    glm::vec2 want{0.0f};
    if (s.arrow && s.metres < kTooCloseToTurn) extending_ = true;
    if (extending_ && (s.metres > kComeRoundAt || s.marker)) extending_ = false;
    if (s.marker) {
      // The view banks with the aircraft: turn the marker's offset back by the bank the stick
      // holds (the knob shows it) to tell left from right and up from down.
      const float bank = glm::radians(kFullBankDegrees) * s.knob.x;
      const glm::vec2 error{std::cos(bank) * s.at.x + std::sin(bank) * s.at.y,
                            -std::sin(bank) * s.at.x + std::cos(bank) * s.at.y};
      const glm::vec2 drift = seenMarker_ ? (error - lastError_) * 60.0f : glm::vec2(0.0f);
      driftSmoothed_ += (drift - driftSmoothed_) * 0.1f;
      lastError_ = error;
      want.x = std::clamp(kTurnGain * error.x + kTurnDamping * driftSmoothed_.x, -0.5f, 0.5f);
      want.y = std::clamp(kClimbGain * error.y + kClimbDamping * driftSmoothed_.y, -0.4f, 0.4f);
    } else if (s.arrow && !extending_) {
      // Come round the way the arrow points, wings at a steady bank.
      want.x = s.at.x >= 0.0f ? 0.5f : -0.5f;
    }
    seenMarker_ = s.marker;
    if (s.altitude > 20.0f && s.altitude < 50.0f) want.y = std::max(want.y, 0.15f);  // clear of the ground
    // Boost on the straights: a race is won on them.
    device.SetKey(Key::LeftShift, boost_ && s.marker && s.metres > kBoostFarther && s.altitude > 20.0f &&
                                      std::abs(want.x) < 0.15f);
    Hold(Key::Right, Key::Left, s.knob.x, want.x);
    Hold(Key::Up, Key::Down, s.knob.y, want.y);
    w_.World().StepFrames(1);
  }

private:
  // Keys ramp the stick: hold one while the knob is short of where it should be, let go once there.
  void Hold(Key positive, Key negative, float knob, float want) {
    DeviceInput& device = w_.Device();
    device.SetKey(positive, want > 0.02f && knob < want);
    device.SetKey(negative, want < -0.02f && knob > want);
  }

  void Tap(Key key) {
    DeviceInput& device = w_.Device();
    device.SetKey(key, true);
    w_.World().StepFrames(1);
    device.BeginFrame();
    device.SetKey(key, false);
    w_.World().StepFrames(1);
  }

  // Too close to turn onto: fly on and come round from farther out, as a pilot would.
  static constexpr float kTooCloseToTurn = 500.0f;  // metres
  static constexpr float kComeRoundAt = 900.0f;
  static constexpr float kBoostFarther = 500.0f;  // metres to the target
  static constexpr float kTurnGain = 2.0f;
  static constexpr float kTurnDamping = 0.5f;
  static constexpr float kClimbGain = 1.5f;
  static constexpr float kClimbDamping = 0.3f;
  static constexpr float kFullBankDegrees = 80.0f;  // the bank a full sideways stick holds

  GameplayWorld& w_;
  Key hintKey_ = Key::Count;  // held to answer a hint
  int holdOn_ = 0;            // frames it stays held after the hint has gone
  bool boost_ = false;
  bool cockpit_ = false;
  bool extending_ = false;
  bool seenMarker_ = false;
  glm::vec2 lastError_{0.0f};
  glm::vec2 driftSmoothed_{0.0f};
};

struct FlightCase {
  const char* name;
  int mode;
  int index;
};

class GameplayKeyboardPilotScenarioTest : public testing::TestWithParam<FlightCase> {};

TEST_P(GameplayKeyboardPilotScenarioTest, AKeyboardPilotFollowingTheHudFinishesOnTheFirstTry) {
  const FlightCase& c = GetParam();
  GameplayWorld w;
  if (c.mode == 4) GameConstants::SetRacingLevelSelected(c.index);
  w.Fly(c.mode, c.index);
  ASSERT_TRUE(w.Level());
  KeyboardPilot pilot(w, c.mode == 4);
  std::string lastObjective;
  const double limit = w.RealTime() + w.Level()->levelDetails.MaxLevelTime;
  while (!w.Find("ResultPanel")->ActiveSelf() && w.RealTime() < limit) {
    pilot.Fly();
    const std::string now = Look(w).objective;
    if (!now.empty()) lastObjective = now;
  }
  ASSERT_TRUE(w.Find("ResultPanel")->ActiveSelf()) << "no result in time; last objective: " << lastObjective;
  EXPECT_TRUE(w.Scoring().isWinOrLose) << "lost at: " << lastObjective;
}

INSTANTIATE_TEST_SUITE_P(Levels, GameplayKeyboardPilotScenarioTest,
                         testing::Values(FlightCase{"learner1", 0, 0}, FlightCase{"learner2", 0, 1},
                                         FlightCase{"learner3", 0, 2}, FlightCase{"race1", 4, 0}),
                         [](const testing::TestParamInfo<FlightCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sky::test
