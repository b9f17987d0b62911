#include <string>

#include "content/hud.h"
#include "content/ui_style.h"
#include "flight/button_controller.h"
#include "platform/scene/entity.h"
#include "platform/ui/on_screen_controls.h"
#include "platform/ui/slider.h"

namespace sky {
namespace {

using namespace ui_style;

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
  UiImage& face = Card(parent, name, at, size, kControlFace, anchor, size.y * 0.5f);
  auto& hold = face.GetEntity().AddComponent<AxisHoldButton>();
  hold.axis = axis;
  hold.pressedValue = value;
  hold.button = button;
  hold.pressedColor = {1.6f, 1.3f, 0.6f, 1.0f};
  Label(face.GetEntity(), "Label", label, {0, 0}, size - glm::vec2(16.0f), kSmallSize, kText, TextAlign::MiddleCenter,
        true);
  return hold;
}

Button& HudButton(Entity& parent, const std::string& name, const std::string& label, glm::vec2 at, glm::vec2 size,
                  glm::vec2 anchor, ButtonKind kind = ButtonKind::Quiet) {
  return MakeButton(parent, name,
                    {.label = label, .at = at, .size = size, .kind = kind, .anchor = anchor, .fontSize = kSmallSize});
}

void BuildJoystick(Entity& controls, HudControls& hud) {
  UiImage& base = Card(controls, "JoyStick", {230.0f, 230.0f}, {340.0f, 340.0f}, kControlFace, kBottomLeft, 170.0f);
  UiImage& knob = Card(base.GetEntity(), "Handle", {0, 0}, {130.0f, 130.0f}, glm::vec4(kAccent.r, kAccent.g, kAccent.b, 0.9f),
                       {0.5f, 0.5f}, 65.0f);
  knob.raycastTarget = false;
  auto& stick = base.GetEntity().AddComponent<OnScreenJoystick>();
  stick.handle = knob.GetEntity().GetComponent<UiRect>();
  stick.deadZone = 0.05f;
  hud.joystick = &base.GetEntity();
}

void BuildButtonLayout(Entity& controls, HudControls& hud) {
  Entity& pad = Box(controls, "ButtonControl", {230.0f, 230.0f}, {380.0f, 380.0f}, kBottomLeft);
  const glm::vec2 size{130.0f, 130.0f};
  // The button layout's "Vertical" is -1 for a climb (the pilot input reads it as a pull).
  HoldButton(pad, "Climb", "UP", {0, 125}, size, {0.5f, 0.5f}, "Vertical", -1.0f);
  HoldButton(pad, "Dive", "DOWN", {0, -125}, size, {0.5f, 0.5f}, "Vertical", 1.0f);
  HoldButton(pad, "Left", "LEFT", {-125, 0}, size, {0.5f, 0.5f}, "Horizontal", -1.0f);
  HoldButton(pad, "Right", "RIGHT", {125, 0}, size, {0.5f, 0.5f}, "Horizontal", 1.0f);
  hud.buttonControl = &pad;
}

void BuildSpeedSlider(Entity& controls) {
  UiImage& track = Card(controls, "Speed", {-90.0f, 420.0f}, {90.0f, 460.0f}, kControlFace, kBottomRight, 45.0f);
  Entity& area = Fill(track.GetEntity(), "FillArea", 10.0f);
  UiImage& fill = Fill(area, "Fill").AddComponent<UiImage>();
  fill.color = glm::vec4(kSecondary.r, kSecondary.g, kSecondary.b, 0.85f);
  fill.cornerRadius = 34.0f;
  fill.raycastTarget = false;
  UiImage& handle = Card(area, "Handle", {0, 0}, {86.0f, 40.0f}, kAccent, {0.5f, 0.5f}, 20.0f);
  handle.raycastTarget = false;
  auto& slider = track.GetEntity().AddComponent<Slider>();
  slider.direction = Slider::Direction::BottomToTop;
  slider.fillRect = fill.GetEntity().GetComponent<UiRect>();
  slider.handleRect = handle.GetEntity().GetComponent<UiRect>();
  slider.SetValueWithoutNotify(1.0f);  // full power until the pilot says otherwise
  track.GetEntity().AddComponent<AxisSlider>().axis = "Speed";
  // On a pill of the controls' colour: over a bright sky a bare caption cannot be read.
  UiImage& pill = Card(controls, "SpeedLabel", {-90.0f, 160.0f}, {130.0f, 44.0f}, kControlFace, kBottomRight, 22.0f);
  pill.raycastTarget = false;
  Label(pill.GetEntity(), "Text", "SPEED", {0.0f, 0.0f}, {130.0f, 44.0f}, kSmallSize, kText, TextAlign::MiddleCenter,
        true);
}

void BuildReadouts(Entity& controls, HudControls& hud) {
  UiImage& panel = Card(controls, "Readouts", {210.0f, -90.0f}, {380.0f, 140.0f}, kControlFace, kTopLeft);
  panel.raycastTarget = false;
  Entity& box = panel.GetEntity();
  Label(box, "SpeedCaption", "SPEED", {-120.0f, 30.0f}, {110.0f, 44.0f}, kSmallSize, kTextMuted, TextAlign::MiddleLeft);
  hud.speedText = &Label(box, "Speed", "0.0 km/h", {55.0f, 30.0f}, {240.0f, 50.0f}, kBodySize, kText,
                         TextAlign::MiddleRight, true);
  Label(box, "AltitudeCaption", "ALT", {-120.0f, -30.0f}, {110.0f, 44.0f}, kSmallSize, kTextMuted, TextAlign::MiddleLeft);
  hud.altitudeText = &Label(box, "Altitude", "0.0 m", {55.0f, -30.0f}, {240.0f, 50.0f}, kBodySize, kText,
                            TextAlign::MiddleRight, true);
  // The time flown so far: what the star rating is measured against.
  Text& clock = Label(controls, "Clock", "00:00:00", {210.0f, -195.0f}, {380.0f, 56.0f}, kBodySize, kText,
                      TextAlign::MiddleCenter, true, kTopLeft);
  // Read-outs change several times a second and always fit: no size search on every change.
  for (Text* readout : {hud.speedText, hud.altitudeText, &clock}) readout->bestFit = false;
}

void BuildTopButtons(Entity& controls, HudControls& hud) {
  Entity& row = Box(controls, "Buttons", {-560.0f, -70.0f}, {1100.0f, 110.0f}, kTopRight);
  const glm::vec2 size{160.0f, 90.0f};
  const glm::vec2 centre{0.5f, 0.5f};
  hud.layout = &HudButton(row, "Layout", "STICK", {-450.0f, 0}, size, centre);
  hud.mute = &HudButton(row, "Mute", "SOUND", {-270.0f, 0}, size, centre);
  hud.cameraStyle = &HudButton(row, "CameraStyle", "CAM FX", {-90.0f, 0}, size, centre);
  hud.camera = &HudButton(row, "Camera", "VIEW", {90.0f, 0}, size, centre);
  hud.timeScale = &HudButton(row, "TimeScale", "1x", {270.0f, 0}, size, centre);
  hud.timeScaleLabel = ButtonLabel(*hud.timeScale);
  hud.pause = &HudButton(row, "Pause", "PAUSE", {450.0f, 0}, size, centre, ButtonKind::Secondary);
}

void BuildActionButtons(Entity& controls) {
  const glm::vec2 size{170.0f, 120.0f};
  HoldButton(controls, "Boost", "BOOST", {-300.0f, 330.0f}, size, kBottomRight, "Boost", 1.0f);
  HoldButton(controls, "AirBrakes", "BRAKE", {-300.0f, 180.0f}, size, kBottomRight, "AirBrakes", 1.0f, "Fire1");
  HoldButton(controls, "Rocket", "ROCKET", {-480.0f, 180.0f}, size, kBottomRight, "Rocket", 1.0f);
}

}  // namespace

HudControls BuildHudControls(Scene& scene) {
  HudControls hud;
  Entity& canvas = Canvas(scene, "HUD", 10);
  hud.canvas = &canvas;
  hud.group = &canvas.AddComponent<UiGroup>();
  hud.buttons = &canvas.AddComponent<ButtonController>();
  Entity& controls = Fill(canvas, "Controls");
  hud.controls = &controls;
  BuildJoystick(controls, hud);
  BuildButtonLayout(controls, hud);
  BuildSpeedSlider(controls);
  BuildActionButtons(controls);
  BuildReadouts(controls, hud);
  BuildTopButtons(controls, hud);
  hud.autoLanding = &MakeButton(controls, "AutoLanding",
                                {.label = "AUTO LAND", .at = {0.0f, 150.0f}, .size = {340.0f, 110.0f},
                                 .kind = ButtonKind::Primary, .anchor = kBottomCentre});
  controls.SetActive(false);  // the level shows the controls when play starts

  Entity& countdown = Canvas(scene, "Countdown", 15);
  hud.countdownText = &Label(countdown, "Text", "", {0.0f, 120.0f}, {900.0f, 260.0f}, kTitleSize * 1.4f, kAccent,
                             TextAlign::MiddleCenter, true);
  hud.countdownText->bestFit = false;
  hud.countdownText->GetEntity().SetActive(false);
  return hud;
}

}  // namespace sky
