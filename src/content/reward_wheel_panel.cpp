/*
 * Builds the fortune wheel panel: the disc with its segments and pins, the ring of lights, the
 * fixed pointer, and a side card with the spin button. The prizes are first made into bundles in
 * FortuneWheelConfig, whose count then decides how BuildSegments cuts the disc. FortuneWheel gets
 * references to the finished parts and runs the spin. WheelLightCue watches its spinning flag and
 * the disc's angle from frame to frame to choose the light show and to switch on the winning glow.
 * Segments, pins and pointer all measure angles counter-clockwise from straight up.
 */
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "audio/sound_controller.h"
#include "content/menu_screens.h"
#include "content/menu_top_bar.h"
#include "content/reward_data.h"
#include "content/reward_panels.h"
#include "content/ui_style.h"
#include "core/game_constants.h"
#include "platform/scene/entity.h"
#include "rewards/fortune_wheel.h"
#include "rewards/fortune_wheel_config.h"
#include "rewards/timer_for_spin.h"

namespace sky {

namespace st = ui_style;

namespace {

constexpr float kDiscSize = 720.0f;
constexpr float kRim = kDiscSize * 0.5f;
// Left of the centre to make room for the side card: the stand covers -760 to 100, and the card
// starts at 250.
constexpr glm::vec2 kWheelAt{-330.0f, -60.0f};

// Even segments draw from the first three entries and odd ones from the last three, so segments 0
// to 5 take entries 0, 3, 1, 4, 2, 5. The table must keep six entries.
const glm::vec4 kSegmentColours[] = {
    {0.882f, 0.318f, 0.259f, 1.0f}, {0.992f, 0.745f, 0.204f, 1.0f}, {0.255f, 0.541f, 0.851f, 1.0f},
    {0.396f, 0.749f, 0.420f, 1.0f}, {0.604f, 0.384f, 0.839f, 1.0f}, {0.976f, 0.549f, 0.227f, 1.0f},
};

// Where a point `radius` out from the disc's centre lies at `degrees` (counter-clockwise from up).
glm::vec2 Polar(float degrees, float radius) {
  // The minus sign makes angles grow to the left: 90 degrees gives (-radius, 0) and 0 gives (0,
  // radius).
  const float r = glm::radians(degrees);
  return {-std::sin(r) * radius, std::cos(r) * radius};
}

// The scene's cues for the wheel: the lights blink while it stands and chase once a spin starts
// from the button; the winning segment glows from the stop until the payout.
class WheelLightCue : public Component {
public:
  Ref<FortuneWheel> wheel;

  // Opening the panel again clears the flag, so the blinking is started anew.
  void OnEnable() override { started_ = false; }
  void OnFrame() override {
    if (!wheel) return;
    // A light show stops every sequence of the wheel: never start one over a running spin.
    if (!started_ && !wheel->spinning) {
      started_ = true;
      wheel->AnimateWheel(true);
    }
    // True for the one frame after a spin ends, which brings the blinking back once.
    if (wasSpinning_ && !wheel->spinning) wheel->AnimateWheel(true);
    // The disc has stopped when, having turned, its angle holds still while the spin is to be paid.
    const float angle = wheel->wheelToRotate ? WheelPointer::AngleOf(*wheel->wheelToRotate) : 0.0f;
    // Without this flag the frames before the disc starts to move would pass for a stop. For
    // angles 0, 0, 40, 95, 95 during a spin it is set from the 40 on, and stopped is true only at
    // the second 95. It clears as soon as the spin is over.
    turned_ = wheel->spinning && (turned_ || angle != lastAngle_);
    const bool stopped = turned_ && angle == lastAngle_;
    if (wheel->winParticles && stopped && !wheel->winParticles->ActiveSelf())
      wheel->winParticles->SetActive(true);
    // Saved last, because the tests above compare this frame with the one before.
    lastAngle_ = angle;
    wasSpinning_ = wheel->spinning;
  }

private:
  bool started_ = false;
  bool wasSpinning_ = false;
  bool turned_ = false;
  float lastAngle_ = -1.0f;
};

// The prizes must already be in the config, since their count sets the angle of a segment. With 8
// prizes a segment is 45 degrees wide, 22.5 to each side, and fills 0.125 of the circle.
void BuildSegments(Entity& disc, FortuneWheelConfig& config) {
  const int n = static_cast<int>(config.prizes.size());
  const float a = static_cast<float>(360 / n);
  Entity& parts = st::Box(disc, "WheelParts", {0.0f, 0.0f}, {kDiscSize, kDiscSize});
  for (int i = 0; i < n; ++i) {
    // The segments are all laid out alike in their own frames, and nothing here turns them to
    // their places; FortuneWheel is given their parent. The pins below expect segment i turned by
    // -a * i.
    Entity& segment = st::Box(parts, "Segment" + std::to_string(i), {0.0f, 0.0f}, {kDiscSize, kDiscSize});
    WheelPart& part = segment.AddComponent<WheelPart>();
    // The segment's area is centred on the angle the disc stops short of its target, so the
    // target segment comes to rest right under the pointer.
    part.arcCentre = FortuneWheel::kRestOffset;
    part.arcHalfWidth = a * 0.5f;
    UiImage& wedge = st::Box(segment, "Wedge", {0.0f, 0.0f}, {kDiscSize - 24.0f, kDiscSize - 24.0f})
                         .AddComponent<UiImage>();
    wedge.sprite = "ui/wheel_disc.png";
    // Warm and cool colours by turns, so neighbours (the last and the first too) differ.
    wedge.color = kSegmentColours[i % 2 == 0 ? i / 2 % 3 : 3 + i / 2 % 3];
    wedge.type = ImageType::Filled;
    wedge.fillMethod = FillMethod::Radial360;
    wedge.fillOrigin = FillOrigin::Top;
    wedge.fillClockwise = true;
    wedge.SetFillAmount(a / 360.0f);
    wedge.raycastTarget = false;
    // The fill runs clockwise from the top, so the wedge is turned back by half its width to
    // centre it on arcCentre. At 45 degrees it starts 22.5 before the centre and ends 22.5 after.
    WheelPointer::SetAngle(wedge.GetEntity(), part.arcCentre + a * 0.5f);
    part.spRend = wedge;
    // At 0.62 of the radius the centre lies 223 units out. The text, turned by 90 degrees below,
    // runs along the radius from about 98 to 348, clear of the hub's 65 and inside the disc's 360.
    Entity& labelHolder =
        st::Box(segment, "LabelHolder", Polar(part.arcCentre, kRim * 0.62f), {250.0f, 70.0f});
    WheelPointer::SetAngle(labelHolder, part.arcCentre + 90.0f);
    Text& label = st::Label(labelHolder, "Label", "", {0.0f, 0.0f}, {250.0f, 70.0f}, st::kBodySize, st::kText,
                            TextAlign::MiddleCenter, true);
    // Together with wrap off, this shrinks a long prize name to fit one line instead of breaking
    // it.
    label.bestFit = true;
    label.maxSize = st::kBodySize;
    label.wrap = false;
    part.valueText = label;
    label.GetEntity().AddComponent<SetSortOrder>().layerID = menu_layers::kPanels + 1;
  }
  // A pin on every boundary between two segments.
  for (int i = 0; i < n; ++i) {
    // With 8 segments pin 0 stands 22.5 degrees clockwise of segment 0's centre, and pin 1 another
    // 45 on.
    const float rim = -a * static_cast<float>(i) + FortuneWheel::kRestOffset - a * 0.5f;
    UiImage& pin = st::Card(disc, "Pin" + std::to_string(i), Polar(rim, kRim - 26.0f), {22.0f, 22.0f},
                            st::kText, {0.5f, 0.5f}, 11.0f);
    pin.raycastTarget = false;
    // Takes the same angle the pin is drawn at, so the tick and the picture stay together.
    pin.GetEntity().AddComponent<DotForSound>().rimAngle = rim;
  }
}

}  // namespace

// Prizes, duration and turns come from desc, but the tick sound and the easing are taken from the
// game's reward data even when desc is a custom one.
Entity& BuildSpinnerPanel(Scene& scene, Ref<MainMenuManager> menu, const SpinnerPanelDesc& desc) {
  const RewardData& data = GameRewardData();
  Entity& panel = st::Canvas(scene, "SpinnerPanel", menu_layers::kPanels);
  st::Backdrop(panel);
  BuiltTopBar bar = BuildTopBar(panel, {.title = "Spin & win", .back = [menu] {
                                          if (menu) menu->SpinnerBackPressed();
                                        }});

  FortuneWheelConfig& config = panel.AddComponent<FortuneWheelConfig>();
  Entity& bundles = scene.CreateEntity("WheelPrizes", &panel);
  // Emptied first, so that prize i of the config is prize i of desc, and thereby segment i.
  config.prizes.clear();
  for (const BundleRecord& prize : desc.prizes) config.prizes.emplace_back(&AddBundle(bundles, prize));
  config.tingSound = data.tickSound.empty() ? nullptr : AudioClip::TryLoad(data.tickSound);
  config.speedMultiplier = desc.speedMultiplier;
  config.duration = desc.duration;
  // The first picture is the unlit one; the bulbs below start with it.
  config.illuminatiDots = {"ui/wheel_light_off.png", "ui/wheel_light_on.png"};
  // An empty curve would give the spin no shape, so in that case the config keeps the curve it
  // has.
  if (!data.wheelEase.Empty()) config.animationCurve = data.wheelEase;

  // The parts are made from back to front: rim, glow, lights, disc, hub, pointer. Only the disc is
  // handed over for turning; the others stay still on the stand.
  Entity& stand = st::Box(panel, "Wheel", kWheelAt, {kDiscSize + 140.0f, kDiscSize + 140.0f});
  UiImage& rim =
      st::Box(stand, "Rim", {0.0f, 0.0f}, {kDiscSize + 120.0f, kDiscSize + 120.0f}).AddComponent<UiImage>();
  rim.sprite = "ui/wheel_disc.png";
  rim.color = {0.33f, 0.18f, 0.09f, 1.0f};
  rim.raycastTarget = false;
  UiImage& glow = st::Box(stand, "WinGlow", {0.0f, 0.0f}, {kDiscSize + 150.0f, kDiscSize + 150.0f})
                      .AddComponent<UiImage>();
  glow.sprite = "ui/wheel_disc.png";
  glow.color = {1.0f, 0.86f, 0.3f, 0.35f};
  glow.raycastTarget = false;
  glow.GetEntity().SetActive(false);
  Entity& lights = st::Box(stand, "Lights", {0.0f, 0.0f}, {10.0f, 10.0f});
  for (int k = 0; k < desc.lights; ++k) {
    Entity& light = st::Box(lights, "Light" + std::to_string(k), {0.0f, 0.0f}, {10.0f, 10.0f});
    // The bulb sits 392 units above the centre of its holder, so turning the holder carries it
    // round the ring. That is inside the rim's band, from 360 to 420.
    UiImage& bulb = st::Box(light, "Bulb", {0.0f, kRim + 32.0f}, {40.0f, 40.0f}).AddComponent<UiImage>();
    bulb.sprite = config.illuminatiDots[0];
    bulb.raycastTarget = false;
    light.AddComponent<DotLight>().spRend = bulb;
  }
  Entity& disc = st::Box(stand, "Disc", {0.0f, 0.0f}, {kDiscSize, kDiscSize});
  UiImage& face = disc.AddComponent<UiImage>();
  face.sprite = "ui/wheel_disc.png";
  face.color = {0.95f, 0.93f, 0.86f, 1.0f};
  face.raycastTarget = false;
  BuildSegments(disc, config);
  UiImage& hub = st::Box(stand, "Hub", {0.0f, 0.0f}, {130.0f, 130.0f}).AddComponent<UiImage>();
  hub.sprite = "ui/wheel_disc.png";
  hub.color = st::kAccent;
  hub.raycastTarget = false;
  st::Icon(hub.GetEntity(), "Star", st::IconKind::Star, {0.0f, 0.0f}, 80.0f);
  // Reaches from 328 to 412 units above the centre, and so overlaps the pins, whose centres pass
  // at 334.
  UiImage& pointer = st::Box(stand, "Pointer", {0.0f, kRim + 10.0f}, {84.0f, 84.0f}).AddComponent<UiImage>();
  pointer.sprite = "ui/wheel_pointer.png";
  pointer.raycastTarget = false;
  WheelPointer& contact = pointer.GetEntity().AddComponent<WheelPointer>();
  contact.disc = disc;

  // The side card: what a spin costs and the button.
  Entity& side = st::Card(panel, "Side", {560.0f, -60.0f}, {620.0f, 700.0f}).GetEntity();
  st::Label(side, "Heading", "Spin the wheel", {0.0f, 270.0f}, {560.0f, 70.0f}, st::kHeadingSize - 8.0f,
            st::kText, TextAlign::MiddleCenter, true);
  st::Label(side, "Line", "Every segment is a prize: it is yours when the wheel stops", {0.0f, 185.0f},
            {540.0f, 90.0f}, st::kBodySize - 4.0f, st::kTextMuted);
  st::Icon(side, "Spins", st::IconKind::Spins, {-200.0f, 70.0f}, 80.0f);
  Text& remaining = st::Label(side, "RemainingSpins", "", {50.0f, 70.0f}, {420.0f, 60.0f},
                              st::kSubheadingSize, st::kText, TextAlign::MiddleLeft, true);
  Button& spin =
      st::MakeButton(side, "SpinButton",
                     {.label = "SPIN", .at = {0.0f, -70.0f}, .size = {460.0f, 130.0f}, .fontSize = 60.0f});
  UiImage& ad = st::Card(side, "AdBanner", {0.0f, -200.0f}, {540.0f, 90.0f}, st::kSecondary);
  ad.raycastTarget = false;
  st::Label(ad.GetEntity(), "Text", "No spins left: SPIN plays a short ad for one", {0.0f, 0.0f},
            {520.0f, 80.0f}, st::kSmallSize, st::kText);
  Text& timer =
      st::Label(side, "TimerForSpin", "", {0.0f, -290.0f}, {540.0f, 50.0f}, st::kSmallSize, st::kTextMuted);
  timer.GetEntity().AddComponent<TimerForSpin>().timerText = timer;

  FortuneWheel& wheel = panel.AddComponent<FortuneWheel>();
  wheel.spinButton = spin;
  // Two fields that differ only in the first letter: the one above takes the button component,
  // this one its entity.
  wheel.SpinButton = spin.GetEntity();
  wheel.Cross = bar.back;
  wheel.wheelToRotate = disc;
  // Found by the name BuildSegments gives it, so that call must come first and the two names must
  // match.
  wheel.wheelPartsParent = disc.FindChild("WheelParts");
  wheel.lightsParent = lights;
  wheel.winParticles = glow.GetEntity();
  wheel.RemainingSpins = remaining;
  wheel.AdBanner = ad.GetEntity();
  Ref<FortuneWheel> ref(wheel);
  // Before the wheel's own listener: the lights start chasing as the spin starts from the button.
  spin.AddListener([ref] {
    PlayButtonClick();
    // Skipped during a spin, because a light show would stop the spin's own sequence. With no spin
    // in hand the lights go on blinking.
    if (ref && !ref->spinning && GameConstants::GetSpinner() >= 1) ref->AnimateWheel(false);
  });
  // Sits on the panel itself, so its OnEnable follows the opening of the panel.
  panel.AddComponent<WheelLightCue>().wheel = ref;
  panel.SetActive(false);
  return panel;
}

}  // namespace sky
