/*
 * Builds the onboarding hints laid over the HUD and runs their small animations.
 * BuildOnboardingHints describes each hint as a HintLook, has BuildHint or ForLayout turn it into
 * an inactive entity, and stores that in the OnboardingManager, which is left to switch hints on.
 * While a hint is active, HintMotion moves the hand and pulses the frame, HintKeyCap picks the key
 * or pad name, and HintForLayout shows a look just while its control layout is in use. The
 * graphics ignore the pointer so that the control below still gets the tap.
 */
#include <cmath>
#include <string>

#include "content/hud.h"
#include "content/hud_behaviours.h"
#include "content/story_hud.h"
#include "content/ui_style.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"
#include "story/onboarding_manager.h"

namespace sky {
namespace {

using namespace ui_style;

constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kHandSize = 130.0f;
// Where the fingertip is in the hand picture, from its centre (the picture points up, y up here).
constexpr glm::vec2 kFingertip{-0.19f * kHandSize, 0.48f * kHandSize};
constexpr glm::vec4 kCaptionFace{0.102f, 0.157f, 0.251f, 0.94f};
constexpr glm::vec4 kKeyRim{0.55f, 0.58f, 0.64f, 1.0f};
constexpr glm::vec4 kKeyFace{0.96f, 0.96f, 0.98f, 1.0f};
constexpr glm::vec4 kKeyText{0.08f, 0.1f, 0.14f, 1.0f};

// One hint's look: a pulsing frame round the control, the hand on it, what to do in the middle of
// the screen and the key beside the hand.
struct HintLook {
  std::string name;
  glm::vec2 anchor;   // the control's anchor in the HUD
  glm::vec2 control;  // its centre from that anchor
  glm::vec2 controlSize;
  glm::vec2 point;            // where the fingertip rests
  glm::vec2 tap{0.0f, 1.0f};  // the way the hand moves
  std::string caption;
  // The label on the key cap: key for keyboard play, pad when a gamepad was used last.
  std::string key, pad;
  // Which parts BuildHint makes. The rocket hint uses these to split one look over two entities.
  bool hand = true, frame = true, words = true;
};

void Frame(Entity& parent, const HintLook& look, HintMotion& motion) {
  // The frame stands 14 units clear of the control on each side. For a 170 x 120 button it is 198
  // x 148, and the top bar's centre lies at (148 - 8) / 2 = 70, so its outer edge meets the
  // frame's edge at 74.
  const glm::vec2 size = look.controlSize + glm::vec2(28.0f);
  Entity& ring = Box(parent, "Ring", look.control, size, look.anchor);
  const float bar = 8.0f;
  Card(ring, "Top", {0, (size.y - bar) * 0.5f}, {size.x, bar}, kAccent, kCentre, 3.0f).raycastTarget = false;
  Card(ring, "Bottom", {0, -(size.y - bar) * 0.5f}, {size.x, bar}, kAccent, kCentre, 3.0f).raycastTarget =
      false;
  Card(ring, "Left", {-(size.x - bar) * 0.5f, 0}, {bar, size.y}, kAccent, kCentre, 3.0f).raycastTarget =
      false;
  Card(ring, "Right", {(size.x - bar) * 0.5f, 0}, {bar, size.y}, kAccent, kCentre, 3.0f).raycastTarget =
      false;
  // One bar is enough to remember: HintMotion goes through its parent to reach all four.
  motion.ring = ring.FindChild("Top")->GetComponent<UiImage>();
}

Entity& BuildHint(Entity& root, const HintLook& look) {
  Entity& hint = Fill(root, look.name);
  auto& motion = hint.AddComponent<HintMotion>();
  // Without a frame or a hand the matching fields of motion stay empty, and OnLateFrame skips
  // them.
  if (look.frame) Frame(hint, look, motion);
  if (look.hand) {
    // Shifts the picture so that its fingertip, not its centre, lands on the point. The fingertip
    // is at (-24.7, 62.4), so for the boost button at (-300, 330) the hand's centre goes to
    // (-275.3, 267.6).
    const glm::vec2 at = look.point - kFingertip;
    UiImage& hand = Box(hint, "Hand", at, {kHandSize, kHandSize}, look.anchor).AddComponent<UiImage>();
    hand.sprite = "ui/icon_hand.png";
    hand.raycastTarget = false;
    motion.hand = hand.GetEntity().GetComponent<UiRect>();
    // The resting place is kept apart from the rect's current position, so the tap offset is added
    // to a fixed point and cannot build up from frame to frame.
    motion.handAt = at;
    motion.tapTowards = look.tap;
    // The key on the glove, drawn as a key cap: it travels with the hand.
    UiImage& rim =
        Card(hand.GetEntity(), "KeyCap", {-58.0f, -40.0f}, {124.0f, 64.0f}, kKeyRim, kCentre, 12.0f);
    rim.raycastTarget = false;
    UiImage& cap = Card(rim.GetEntity(), "Face", {0.0f, 3.0f}, {112.0f, 52.0f}, kKeyFace, kCentre, 9.0f);
    cap.raycastTarget = false;
    // The text starts empty because HintKeyCap writes it in each late frame, following the device
    // in use.
    Text& keyText = Label(cap.GetEntity(), "Text", "", {0, 0}, {108.0f, 50.0f}, kSmallSize, kKeyText,
                          TextAlign::MiddleCenter, true);
    keyText.bestFit = false;
    auto& keyCap = cap.GetEntity().AddComponent<HintKeyCap>();
    keyCap.text = &keyText;
    keyCap.key = look.key;
    keyCap.pad = look.pad;
  }
  if (look.words) {
    UiImage& pill = Card(hint, "Caption", {0.0f, 150.0f}, {1060.0f, 96.0f}, kCaptionFace, kCentre, 48.0f);
    pill.raycastTarget = false;
    Label(pill.GetEntity(), "Text", look.caption, {0, 0}, {1020.0f, 90.0f}, kSubheadingSize, kText,
          TextAlign::MiddleCenter, true);
  }
  // Hints are handed over switched off. ForLayout has to switch its inner look back on for this
  // reason.
  hint.SetActive(false);
  return hint;
}

// The same look shown with one control layout only.
Entity& ForLayout(Entity& root, const std::string& name, Entity* layout, const HintLook& look) {
  // HintForLayout sits on a holder and switches the holder's children. If it were on the look
  // itself, switching that off would also stop the component that should bring it back.
  Entity& holder = Fill(root, name);
  holder.AddComponent<HintForLayout>().layout = layout;
  HintLook inner = look;
  inner.name = "Look";
  // The look is active inside an inactive holder, so nothing shows until the holder is switched
  // on.
  BuildHint(holder, inner).SetActive(true);
  holder.SetActive(false);
  return holder;
}

}  // namespace

void HintMotion::OnLateFrame() {
  // A tap every 0.9 s: out towards the control, back, rest.
  const float t = std::fmod(static_cast<float>(GetTime().RealTime()), 0.9f) / 0.9f;
  // The first half of the cycle is one half-wave: 0 at the start, 1 at t = 0.25, 0 again at t =
  // 0.5, then still. The hand thus travels 26 units out in 0.225 s, is back at 0.45 s and rests
  // for the other 0.45 s.
  const float push = t < 0.5f ? std::sin(t * 2.0f * 3.14159265f) : 0.0f;
  if (UiRect* rect = hand.Get()) rect->anchoredPosition = handAt + tapTowards * (26.0f * push);
  if (UiImage* top = ring.Get()) {
    // The frame's opacity runs from 1.0 at the start of the cycle to 0.1 halfway and back, in step
    // with the tap.
    const float alpha = 0.55f + 0.45f * std::cos(t * 2.0f * 3.14159265f);
    for (Entity* bar : top->GetEntity().Parent()->Children()) {
      if (auto* image = bar->GetComponent<UiImage>()) image->color.a = alpha;
    }
  }
}

void HintKeyCap::OnLateFrame() {
  // The lookup is repeated until a HudShortcuts exists; until then the keyboard name is shown.
  if (!shortcuts_) shortcuts_ = Find<HudShortcuts>();
  Text* shown = text.Get();
  if (!shown) return;
  const bool pad = shortcuts_ && shortcuts_->LastUsed() == HudShortcuts::Device::Gamepad;
  // The local pad hides the field of the same name, hence this->pad.
  shown->text = pad ? this->pad : key;
}

void HintForLayout::OnLateFrame() {
  // Tests the whole tree, so a layout hidden through one of its parents counts as off. With no
  // layout set, the look stays hidden.
  const bool on = layout && layout->ActiveInTree();
  for (Entity* child : GetEntity().Children()) {
    if (child->ActiveSelf() != on) child->SetActive(on);
  }
}

void BuildOnboardingHints(Scene& scene, const HudControls& hud) {
  // Over the HUD with the hint graphics over it in a canvas of their own; neither catches the
  // pointer, so a tap still reaches the control under them.
  Entity& dark = Canvas(scene, "OnboardingDark", 11);
  UiImage& shade = Fill(dark, "Shade").AddComponent<UiImage>();
  shade.color = {0.0f, 0.0f, 0.0f, 0.8f};  // linear: about half as bright on screen
  shade.raycastTarget = false;
  dark.SetActive(false);

  Entity& root = Canvas(scene, "OnboardingHints", 12);
  // These positions and sizes must follow the HUD's own layout. Just the joystick and button
  // entities come in through hud, so a control moved there has to be moved here too.
  const glm::vec2 stick{230.0f, 230.0f}, stickSize{340.0f, 340.0f}, arrow{130.0f, 130.0f};
  const glm::vec2 slider{-90.0f, 420.0f}, sliderSize{90.0f, 460.0f}, action{170.0f, 120.0f};
  // The arrows lie 125 units from the centre of the stick: climb at (230, 355), right at (355,
  // 230), left at (105, 230).
  const glm::vec2 climb = stick + glm::vec2(0, 125), right = stick + glm::vec2(125, 0),
                  left = stick - glm::vec2(125, 0);
  const glm::vec2 boost{-300.0f, 330.0f}, brake{-300.0f, 180.0f}, rocket{-480.0f, 180.0f};

  // The manager gets its own active entity, since the panels and hints it controls start inactive.
  Entity& manager = scene.CreateEntity("OnboardingManager");
  auto& m = manager.AddComponent<OnboardingManager>();
  m.DarkPanel = &dark;
  // The slider spans 190 to 650 in height. The finger starts near its lower end at 220 and moves
  // up; ThrottleDown starts at 610 and moves down.
  m.ThrottleUp = &BuildHint(root, {"ThrottleUp",
                                   kBottomRight,
                                   slider,
                                   sliderSize,
                                   slider + glm::vec2(0, -200),
                                   {0, 1},
                                   "Slide SPEED up to open the throttle",
                                   "E",
                                   "RT"});
  m.ThrottleDown = &BuildHint(root, {"ThrottleDown",
                                     kBottomRight,
                                     slider,
                                     sliderSize,
                                     slider + glm::vec2(0, 190),
                                     {0, -1},
                                     "Slide SPEED down to slow down",
                                     "Q",
                                     "LT"});
  // Flight hints come in pairs, one per control layout: this one points at the stick's centre, its
  // twin at the arrow button. The name in the look is empty because ForLayout replaces it.
  m.TakeOffHand = &ForLayout(
      root, "TakeOffHand", hud.joystick,
      {"", kBottomLeft, stick, stickSize, stick, {0, 1}, "Push the stick UP to climb", "W", "L-STICK"});
  m.TakeOffHandOnButton =
      &ForLayout(root, "TakeOffHandOnButton", hud.buttonControl,
                 {"", kBottomLeft, climb, arrow, climb, {0, 1}, "Hold UP to climb", "W", "L-STICK"});
  m.TurnRightHand = &ForLayout(root, "TurnRightHand", hud.joystick,
                               {"",
                                kBottomLeft,
                                stick,
                                stickSize,
                                stick,
                                {1, 0},
                                "Push the stick RIGHT to turn right",
                                "D",
                                "L-STICK"});
  m.TurnRightHandOnButton =
      &ForLayout(root, "TurnRightHandOnButton", hud.buttonControl,
                 {"", kBottomLeft, right, arrow, right, {1, 0}, "Hold RIGHT to turn right", "D", "L-STICK"});
  m.TurnLeftHand = &ForLayout(root, "TurnLeftHand", hud.joystick,
                              {"",
                               kBottomLeft,
                               stick,
                               stickSize,
                               stick,
                               {-1, 0},
                               "Push the stick LEFT to turn left",
                               "A",
                               "L-STICK"});
  m.TurnLeftHandOnButton =
      &ForLayout(root, "TurnLeftHandOnButton", hud.buttonControl,
                 {"", kBottomLeft, left, arrow, left, {-1, 0}, "Hold LEFT to turn left", "A", "L-STICK"});
  // Brake and boost have one look for both layouts, so they need no holder.
  m.AirBrakeHand = &BuildHint(root, {"AirBrakeHand",
                                     kBottomRight,
                                     brake,
                                     action,
                                     brake,
                                     {0, 1},
                                     "Hold BRAKE to slow down quickly",
                                     "SPACE",
                                     "LB"});
  m.BoostHand = &BuildHint(root, {"BoostHand",
                                  kBottomRight,
                                  boost,
                                  action,
                                  boost,
                                  {0, 1},
                                  "Hold BOOST for a burst of speed",
                                  "SHIFT",
                                  "RB"});
  // The rocket's two objects: its framed button with the words, and the hand with the key.
  HintLook fire{"FireButton",
                kBottomRight,
                rocket,
                action,
                rocket,
                {0, 1},
                "Press ROCKET to fire and finish the course!",
                "F",
                "X"};
  // The same look is built twice with its parts divided: first frame and words, then the hand with
  // its key. Both use the same point, so they line up when shown together.
  fire.hand = false;
  m.FireButton = &BuildHint(root, fire);
  fire.name = "FireHand";
  fire.hand = true;
  fire.frame = false;
  fire.words = false;
  m.FireHand = &BuildHint(root, fire);
}

}  // namespace sky
