/*
 * Builds the flight HUD as a tree of entities and returns pointers to the parts that other code
 * drives. BuildHudControls makes the canvas and one full-size "Controls" entity, then passes that
 * entity and the HudControls being filled through the Build functions, which each add one group of
 * widgets. Small helpers shape the buttons and attach the behaviours that read a touch or restyle
 * a face, so the work of each frame happens in those components and not here. Hints, target
 * marker, arrow, cue and pass flash start switched off, as do the controls as a whole. HudGuidance
 * relies on the parent and child layout made here.
 */
#include <string>

#include "content/hud.h"
#include "content/hud_behaviours.h"
#include "content/hud_button_looks.h"
#include "content/hud_guidance.h"
#include "content/ui_style.h"
#include "flight/button_controller.h"
#include "platform/scene/entity.h"
#include "platform/ui/on_screen_controls.h"
#include "platform/ui/slider.h"

namespace sky {
namespace {

using namespace ui_style;

// Anchors are fractions of the parent, with (0, 0) at its bottom left. Positions are offsets from
// the anchor with y upwards, so a control on the right or at the top takes negative offsets: {-90,
// 420} from kBottomRight is 90 in from the right edge and 420 up.
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottomCentre{0.5f, 0.0f};
constexpr glm::vec4 kControlFace{0.102f, 0.157f, 0.251f, 0.72f};  // see-through: the world stays in view

// A button held for an axis (and optionally a virtual button), with a label on it.
AxisHoldButton& HoldButton(Entity& parent, const std::string& name, const std::string& label, glm::vec2 at,
                           glm::vec2 size, glm::vec2 anchor, const std::string& axis, float value,
                           const std::string& button = "") {
  // A corner radius of half the height gives round ends. A 130 x 130 button gets 65 and becomes a
  // disc; a 170 x 120 one gets 60 and becomes a pill.
  UiImage& face = Card(parent, name, at, size, kControlFace, anchor, size.y * 0.5f);
  auto& hold = face.GetEntity().AddComponent<AxisHoldButton>();
  hold.axis = axis;
  hold.pressedValue = value;
  hold.button = button;
  hold.pressedColor = {0.92f, 0.92f, 0.92f, 1.0f};  // a touch darker under the finger; HoldLook lights it
  Text& text = Label(face.GetEntity(), "Label", label, {0, 0}, size - glm::vec2(16.0f), kSmallSize, kText,
                     TextAlign::MiddleCenter, true);
  auto& look = face.GetEntity().AddComponent<HoldLook>();
  look.hold = &hold;
  look.face = &face;
  look.label = &text;
  // These must match the colours the card and the label were made with above, since HoldLook takes
  // them as the look of a button at rest.
  look.restFace = kControlFace;
  look.restText = kText;
  return hold;
}

// A HUD button with a corner hint for its key or pad button (filled in once a device is used).
Button& HudButton(Entity& parent, const std::string& name, const std::string& label, glm::vec2 at,
                  glm::vec2 size, glm::vec2 anchor, ButtonKind kind = ButtonKind::Quiet) {
  Button& button = MakeButton(
      parent, name,
      {.label = label, .at = at, .size = size, .kind = kind, .anchor = anchor, .fontSize = kSmallSize});
  // Anchor and pivot are both the top right corner, so the box hangs inwards from it: 110 wide at
  // -8 covers 118 to 8 units from the right edge. AddToggleLook finds this child by the name
  // "Hint" and skips its restyling without a word if the name differs.
  Text& hint = Label(button.GetEntity(), "Hint", "", {-8.0f, -6.0f}, {110.0f, 30.0f}, 24.0f, kAccent,
                     TextAlign::UpperRight, true, {1.0f, 1.0f});
  hint.bestFit = false;
  hint.GetEntity().GetComponent<UiRect>()->pivot = {1.0f, 1.0f};
  hint.GetEntity().SetActive(false);
  return button;
}

// A toggle's state line under its name, and the look that keeps both in step with the state.
ToggleLook& AddToggleLook(Button& button, const std::string& onText, const std::string& offText,
                          bool dimWhenOff) {
  Entity& entity = button.GetEntity();
  // Taken as the button's real size, which holds for buttons placed by a single anchor point, as
  // HudButton's are.
  const glm::vec2 size = entity.GetComponent<UiRect>()->sizeDelta;
  Text* name = ButtonLabel(button);
  if (name) {
    auto* rect = name->GetEntity().GetComponent<UiRect>();
    // Makes room for two lines in one button. The name, 40 high at +14, covers -6 to 34 and the
    // state line, 34 high at -22, covers -39 to -5, so both stay inside a button 90 high (-45 to
    // 45).
    rect->anchoredPosition = {0.0f, 14.0f};
    rect->sizeDelta = {size.x - 24.0f, 40.0f};
  }
  // Starts on the off text, so a toggle whose state is on at the start needs its look updated
  // before the line is right.
  Text& line = Label(entity, "State", offText, {0.0f, -22.0f}, {size.x - 24.0f, 34.0f}, 24.0f, kTextMuted,
                     TextAlign::MiddleCenter, true);
  // Its key or pad button sits in the bottom corner beside the state line, clear of the raised name.
  Entity* hintEntity = entity.FindChild("Hint");
  if (Text* hint = hintEntity ? hintEntity->GetComponent<Text>() : nullptr) {
    auto* rect = hint->GetEntity().GetComponent<UiRect>();
    // Moves the hint from the top right corner, where HudButton put it, to the bottom right. The
    // pivot has to move with the anchors, or the box would hang out below the button.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 0.0f};
    rect->anchoredPosition = {-8.0f, 6.0f};
    hint->fontSize = 18.0f;
    hint->alignment = TextAlign::LowerRight;
  }
  // The look gets the parts it restyles: name and hint may be null here, while the state line was
  // made just above and is always there.
  auto& look = entity.AddComponent<ToggleLook>();
  look.hint = hintEntity;
  look.onText = onText;
  look.offText = offText;
  look.face = entity.GetComponent<UiImage>();
  look.label = name;
  look.stateLine = &line;
  look.dimWhenOff = dimWhenOff;
  return look;
}

void BuildJoystick(Entity& controls, HudControls& hud) {
  // A radius of half the side makes a disc. Its centre is 230 from both edges and its radius 170,
  // which leaves a margin of 60.
  UiImage& base =
      Card(controls, "JoyStick", {230.0f, 230.0f}, {340.0f, 340.0f}, kControlFace, kBottomLeft, 170.0f);
  UiImage& knob = Card(base.GetEntity(), "Handle", {0, 0}, {130.0f, 130.0f},
                       glm::vec4(kAccent.r, kAccent.g, kAccent.b, 0.9f), {0.5f, 0.5f}, 65.0f);
  // The knob lies over the base, so it must not catch touches: the OnScreenJoystick that handles
  // them is on the base.
  knob.raycastTarget = false;
  auto& stick = base.GetEntity().AddComponent<OnScreenJoystick>();
  stick.handle = knob.GetEntity().GetComponent<UiRect>();
  stick.deadZone = 0.05f;
  // StickKnob and OnScreenJoystick work on the same knob rect, so replacing the knob means setting
  // both.
  base.GetEntity().AddComponent<StickKnob>().knob = knob.GetEntity().GetComponent<UiRect>();
  hud.joystick = &base.GetEntity();
}

void BuildButtonLayout(Entity& controls, HudControls& hud, const StickResponse& response) {
  // Takes the same corner and centre as the joystick, so the two layouts overlap and are meant to
  // be shown one at a time. Neither is switched off here; hud keeps both entities for that.
  Entity& pad = Box(controls, "ButtonControl", {230.0f, 230.0f}, {380.0f, 380.0f}, kBottomLeft);
  const glm::vec2 size{130.0f, 130.0f};
  // Read once, while building: a later change to the response does not reach the pressedValue of
  // buttons already made.
  const float pitch = response.buttonPitch, roll = response.buttonRoll;
  // The button layout's "Vertical" is negative for a climb (the pilot input reads it as a pull).
  HoldButton(pad, "Climb", "UP", {0, 125}, size, {0.5f, 0.5f}, "Vertical", -pitch);
  // Each button sits 125 from the centre and is 130 across, so it reaches 190, exactly half of the
  // 380 box.
  HoldButton(pad, "Dive", "DOWN", {0, -125}, size, {0.5f, 0.5f}, "Vertical", pitch);
  HoldButton(pad, "Left", "LEFT", {-125, 0}, size, {0.5f, 0.5f}, "Horizontal", -roll);
  HoldButton(pad, "Right", "RIGHT", {125, 0}, size, {0.5f, 0.5f}, "Horizontal", roll);
  hud.buttonControl = &pad;
}

void BuildSpeedSlider(Entity& controls) {
  UiImage& track =
      Card(controls, "Speed", {-90.0f, 420.0f}, {90.0f, 460.0f}, kControlFace, kBottomRight, 45.0f);
  Entity& area = Fill(track.GetEntity(), "FillArea", 10.0f);
  UiImage& fill = Fill(area, "Fill").AddComponent<UiImage>();
  fill.color = glm::vec4(kSecondary.r, kSecondary.g, kSecondary.b, 0.85f);
  fill.cornerRadius = 34.0f;
  // Neither the fill nor the handle catches touches, so a drag begun on either one still reaches
  // the Slider on the track.
  fill.raycastTarget = false;
  UiImage& handle = Card(area, "Handle", {0, 0}, {86.0f, 40.0f}, kAccent, {0.5f, 0.5f}, 20.0f);
  handle.raycastTarget = false;
  auto& slider = track.GetEntity().AddComponent<Slider>();
  slider.direction = Slider::Direction::BottomToTop;
  slider.fillRect = fill.GetEntity().GetComponent<UiRect>();
  slider.handleRect = handle.GetEntity().GetComponent<UiRect>();
  // Set without notifying, so that building the HUD does not pass for the pilot moving the slider.
  slider.SetValueWithoutNotify(1.0f);  // full power until the pilot says otherwise
  track.GetEntity().AddComponent<AxisSlider>().axis = "Speed";
  // On a pill of the controls' colour: over a bright sky a bare caption cannot be read.
  UiImage& pill =
      Card(controls, "SpeedLabel", {-90.0f, 160.0f}, {130.0f, 44.0f}, kControlFace, kBottomRight, 22.0f);
  pill.raycastTarget = false;
  Label(pill.GetEntity(), "Text", "SPEED", {0.0f, 0.0f}, {130.0f, 44.0f}, kSmallSize, kText,
        TextAlign::MiddleCenter, true);
}

void BuildReadouts(Entity& controls, HudControls& hud) {
  UiImage& panel = Card(controls, "Readouts", {210.0f, -90.0f}, {380.0f, 140.0f}, kControlFace, kTopLeft);
  panel.raycastTarget = false;
  Entity& box = panel.GetEntity();
  // Caption and value share a row without overlapping: the caption, 110 wide at -120, ends at -65,
  // where the value, 240 wide at 55, begins.
  Label(box, "SpeedCaption", "SPEED", {-120.0f, 30.0f}, {110.0f, 44.0f}, kSmallSize, kTextMuted,
        TextAlign::MiddleLeft);
  hud.speedText = &Label(box, "Speed", "0.0 km/h", {55.0f, 30.0f}, {240.0f, 50.0f}, kBodySize, kText,
                         TextAlign::MiddleRight, true);
  Label(box, "AltitudeCaption", "ALT", {-120.0f, -30.0f}, {110.0f, 44.0f}, kSmallSize, kTextMuted,
        TextAlign::MiddleLeft);
  hud.altitudeText = &Label(box, "Altitude", "0.0 m", {55.0f, -30.0f}, {240.0f, 50.0f}, kBodySize, kText,
                            TextAlign::MiddleRight, true);
  // The time flown so far: what the star rating is measured against.
  Text& clock = Label(controls, "Clock", "00:00:00", {210.0f, -195.0f}, {380.0f, 56.0f}, kBodySize, kText,
                      TextAlign::MiddleCenter, true, kTopLeft);
  // Read-outs change several times a second and always fit: no size search on every change.
  for (Text* readout : {hud.speedText, hud.altitudeText, &clock}) readout->bestFit = false;
}

void BuildTopButtons(Entity& controls, HudControls& hud) {
  // The row is 1100 wide with its centre 560 in from the right, so it ends 10 short of the edge.
  // Six buttons of 160 stand 180 apart, leaving gaps of 20, and the outer two reach 530 of the 550
  // on either side.
  Entity& row = Box(controls, "Buttons", {-560.0f, -70.0f}, {1100.0f, 110.0f}, kTopRight);
  const glm::vec2 size{160.0f, 90.0f};
  const glm::vec2 centre{0.5f, 0.5f};
  // The three toggles have to exist before the AddToggleLook calls below, which dereference these
  // pointers.
  hud.layout = &HudButton(row, "Layout", "LAYOUT", {-450.0f, 0}, size, centre);
  hud.mute = &HudButton(row, "Mute", "SOUND", {-270.0f, 0}, size, centre);
  hud.cameraStyle = &HudButton(row, "CameraStyle", "FOLLOW", {-90.0f, 0}, size, centre);
  // Which layout is not on or off: both read lit. Sound on is lit; the tight follow is lit.
  hud.layoutLook = &AddToggleLook(*hud.layout, "ARROWS", "STICK", false);
  hud.muteLook = &AddToggleLook(*hud.mute, "ON", "OFF", true);
  hud.cameraStyleLook = &AddToggleLook(*hud.cameraStyle, "TIGHT", "SOFT", true);
  hud.camera = &HudButton(row, "Camera", "CAMERA", {90.0f, 0}, size, centre);
  hud.timeScale = &HudButton(row, "TimeScale", "1x", {270.0f, 0}, size, centre);
  // ButtonLabel can return null, which AddToggleLook allows for, so check this pointer before
  // writing the new scale to it.
  hud.timeScaleLabel = ButtonLabel(*hud.timeScale);
  hud.pause = &HudButton(row, "Pause", "PAUSE", {450.0f, 0}, size, centre, ButtonKind::Secondary);
}

// A held button with its key or pad button under its name (filled in once a device is used).
AxisHoldButton& HintedHoldButton(Entity& parent, const std::string& name, const std::string& label,
                                 glm::vec2 at, const std::string& axis, const std::string& button = "") {
  const glm::vec2 size{170.0f, 120.0f};
  // A press gives the axis 1.0. With an empty button name the control drives the axis alone.
  AxisHoldButton& hold = HoldButton(parent, name, label, at, size, kBottomRight, axis, 1.0f, button);
  Text& hint = Label(hold.GetEntity(), "Hint", "", {0.0f, -36.0f}, {130.0f, 28.0f}, 22.0f, kAccent,
                     TextAlign::MiddleCenter, true);
  hint.bestFit = false;
  hint.GetEntity().SetActive(false);
  // No null check is needed, because HoldButton has just added the HoldLook to this same entity.
  hold.GetEntity().GetComponent<HoldLook>()->hint = &hint;
  return hold;
}

void BuildActionButtons(Entity& controls, HudControls& hud) {
  // Boost stands above the brake and the rocket to its left. Centres 150 apart with a height of
  // 120 leave 30 between rows; 180 apart with a width of 170 leave 10 between columns.
  hud.boost = &HintedHoldButton(controls, "Boost", "BOOST", {-300.0f, 330.0f}, "Boost");
  // The only one of the three that also presses a virtual button, "Fire1", along with its axis.
  hud.airBrakes = &HintedHoldButton(controls, "AirBrakes", "BRAKE", {-300.0f, 180.0f}, "AirBrakes", "Fire1");
  hud.rocket = &HintedHoldButton(controls, "Rocket", "ROCKET", {-480.0f, 180.0f}, "Rocket");
}

// A hollow square of four bars: it frames the target without hiding it.
void BuildMarker(Entity& area, HudGuidance& guidance) {
  Entity& marker = Box(area, "Marker", {0, 0}, {84.0f, 84.0f});
  // Each bar's centre lies (84 - 7) / 2 = 38.5 from the middle, so its outer edge falls at 42,
  // flush with the box.
  const float bar = 7.0f, side = 84.0f;
  Card(marker, "Top", {0, (side - bar) * 0.5f}, {side, bar}, kAccent, {0.5f, 0.5f}, 2.0f).raycastTarget =
      false;
  Card(marker, "Bottom", {0, -(side - bar) * 0.5f}, {side, bar}, kAccent, {0.5f, 0.5f}, 2.0f).raycastTarget =
      false;
  Card(marker, "Left", {-(side - bar) * 0.5f, 0}, {bar, side}, kAccent, {0.5f, 0.5f}, 2.0f).raycastTarget =
      false;
  Card(marker, "Right", {(side - bar) * 0.5f, 0}, {bar, side}, kAccent, {0.5f, 0.5f}, 2.0f).raycastTarget =
      false;
  // Hangs below the frame: centred at -78 and 44 high, its top is at -56, which is 14 under the
  // frame's lower edge at -42. As a child of the marker it moves and hides with it.
  UiImage& pill =
      Card(marker, "DistancePill", {0, -78.0f}, {150.0f, 44.0f}, kControlFace, {0.5f, 0.5f}, 22.0f);
  pill.raycastTarget = false;
  Text& distance = Label(pill.GetEntity(), "Distance", "", {0, 0}, {150.0f, 44.0f}, kSmallSize, kText,
                         TextAlign::MiddleCenter, true);
  distance.bestFit = false;
  // PlaceMarker writes the position as an offset from the centre of the area, so the marker has to
  // stay anchored there.
  guidance.marker = marker.GetComponent<UiRect>();
  guidance.markerDistance = &distance;
  marker.SetActive(false);
}

// A disc with a chevron, turned as a whole to point at the target.
void BuildArrow(Entity& area, HudGuidance& guidance) {
  // PlaceMarker turns the disc by the angle of the direction measured from the right, so the
  // chevron must point right when unturned. Another glyph would need to do the same, or the arrow
  // would point the wrong way.
  UiImage& disc = Card(area, "Arrow", {0, 0}, {96.0f, 96.0f},
                       glm::vec4(kAccent.r, kAccent.g, kAccent.b, 0.92f), {0.5f, 0.5f}, 48.0f);
  disc.raycastTarget = false;
  Text& chevron =
      Label(disc.GetEntity(), "Chevron", "\u203a", {6.0f, 6.0f}, {96.0f, 96.0f}, kTitleSize * 1.5f,
            glm::vec4(0.06f, 0.08f, 0.12f, 1.0f), TextAlign::MiddleCenter, true);
  chevron.bestFit = false;
  guidance.arrow = disc.GetEntity().GetComponent<UiRect>();
  disc.GetEntity().SetActive(false);
}

void BuildGuidance(Entity& controls, HudControls& hud) {
  Entity& area = Fill(controls, "Guidance");
  auto& guidance = area.AddComponent<HudGuidance>();
  // PlaceMarker takes half of this rect as the screen's half size, so the area has to fill the
  // whole screen. The mapEdge volumes are not set here; while that list is empty, the warning
  // about leaving the area cannot appear.
  guidance.area = area.GetComponent<UiRect>();
  BuildMarker(area, guidance);
  BuildArrow(area, guidance);
  // The strip sits under the top buttons, in the middle, where the eye rests while flying.
  UiImage& strip =
      Card(controls, "Objective", {0.0f, -170.0f}, {760.0f, 64.0f}, kControlFace, {0.5f, 1.0f}, 32.0f);
  strip.raycastTarget = false;
  Text& line = Label(strip.GetEntity(), "Text", "", {0, 0}, {740.0f, 60.0f}, kBodySize, kText,
                     TextAlign::MiddleCenter, true);
  line.bestFit = false;
  // HudGuidance shows and hides the pill through this text's parent, so the text must stay a
  // direct child of its pill. The cue below follows the same rule.
  guidance.objective = &line;
  UiImage& cuePill = Card(controls, "Cue", {0.0f, 150.0f}, {900.0f, 80.0f},
                          glm::vec4(0.55f, 0.12f, 0.1f, 0.85f), {0.5f, 0.5f}, 40.0f);
  cuePill.raycastTarget = false;
  Text& cue = Label(cuePill.GetEntity(), "Text", "", {0, 0}, {880.0f, 76.0f}, kBodySize, kText,
                    TextAlign::MiddleCenter, true);
  guidance.cue = &cue;
  cuePill.GetEntity().SetActive(false);
  Entity& flashEntity = Fill(controls, "PassFlash");
  auto& flash = flashEntity.AddComponent<UiImage>();
  // Only the colour matters here: OnLateFrame rewrites the alpha as the flash fades, from 0.35 at
  // its start to 0.175 with 0.3 of its 0.6 seconds left.
  flash.color = glm::vec4(kAccent.r, kAccent.g, kAccent.b, 0.0f);
  // The flash covers the whole screen and would otherwise catch the touches meant for the
  // controls.
  flash.raycastTarget = false;
  guidance.flash = &flash;
  flashEntity.SetActive(false);
  hud.guidance = &guidance;
}

}  // namespace

HudControls BuildHudControls(Scene& scene, const StickResponse& response) {
  HudControls hud;
  // Sort order 10 puts the HUD behind the countdown at 15 and the panels, which start at 20.
  Entity& canvas = Canvas(scene, "HUD", 10);
  hud.canvas = &canvas;
  hud.group = &canvas.AddComponent<UiGroup>();
  hud.buttons = &canvas.AddComponent<ButtonController>();
  Entity& controls = Fill(canvas, "Controls");
  hud.controls = &controls;
  BuildJoystick(controls, hud);
  BuildButtonLayout(controls, hud, response);
  BuildSpeedSlider(controls);
  BuildActionButtons(controls, hud);
  BuildReadouts(controls, hud);
  BuildTopButtons(controls, hud);
  BuildGuidance(controls, hud);
  // Centred 150 above the bottom edge and 110 high, so it covers 95 to 205.
  hud.autoLanding = &HudButton(controls, "AutoLanding", "AUTO LAND", {0.0f, 150.0f}, {340.0f, 110.0f},
                               kBottomCentre, ButtonKind::Primary);
  controls.SetActive(false);  // the level shows the controls when play starts

  // On a canvas of its own, so the countdown can be seen while the controls are still switched
  // off.
  Entity& countdown = Canvas(scene, "Countdown", 15);
  hud.countdownText = &Label(countdown, "Text", "", {0.0f, 120.0f}, {900.0f, 260.0f}, kTitleSize * 1.4f,
                             kAccent, TextAlign::MiddleCenter, true);
  // The size stays fixed, so the figures do not change size as the text changes.
  hud.countdownText->bestFit = false;
  hud.countdownText->GetEntity().SetActive(false);
  return hud;
}

}  // namespace sky
