/*
 * Assembles the hangar's panel and connects it to an AirplaneSelection component on that same
 * panel. The component is added before the widgets, because the button callbacks need a reference
 * to it, and its fields are filled in at the end, once the widgets exist. A press on a browsing,
 * select, buy or try button then runs one of its member functions through Call, while the OK
 * buttons of the two dialogs just switch entities off. The panel is returned inactive.
 */
#include "content/menu_hangar.h"

#include "content/menu_profile.h"
#include "content/menu_top_bar.h"
#include "content/ui_style.h"
#include "menu/airplane_unlocked_failed_panel.h"
#include "menu/menu_panel.h"
#include "platform/scene/entity.h"

namespace sky {

namespace st = ui_style;

namespace {

using HangarCall = void (AirplaneSelection::*)();

// Wraps a member function as a button callback. The reference is captured by value, since the
// callback outlives the build, and is tested at each press, so an empty one makes the press do
// nothing.
std::function<void()> Call(Ref<AirplaneSelection> hangar, HangarCall call) {
  return [hangar, call] {
    if (hangar) (hangar.Get()->*call)();
  };
}

// Adds one caption and bar at height y of the card and returns the bar, which the caller must hand
// to the hangar. The three calls use 70, -5 and -80, a step of 75, so a fourth row would fall at
// -155 and run into the price row at -185.
UiImage& Rating(Entity& card, const std::string& name, const char* caption, float y) {
  st::Label(card, name + "Caption", caption, {-150.0f, y}, {200.0f, 44.0f}, st::kBodySize, st::kTextMuted,
            TextAlign::MiddleLeft);
  return st::FillBar(card, name, {90.0f, y}, {280.0f, 30.0f}, st::kAccent);
}

// A dimmed full-panel layer with a centred dialog; built inactive.
Entity& Dialog(Entity& panel, const std::string& name, glm::vec2 size, Entity*& dialog) {
  // The dialog card is a child of the shade, so switching the returned shade on or off shows or
  // hides both. Content goes into the card passed back through `dialog`.
  Entity& shade = st::Shade(panel, name).GetEntity();
  dialog = &st::Card(shade, "Dialog", {0.0f, 0.0f}, size).GetEntity();
  shade.SetActive(false);
  return shade;
}

}  // namespace

AirplaneSelection& BuildHangarPanel(Scene& scene, const HangarDesc& desc) {
  Entity& panel = st::Canvas(scene, "PlaneSelectionPanel", 12);
  AirplaneSelection& hangar = panel.AddComponent<AirplaneSelection>();
  Ref<AirplaneSelection> ref(hangar);
  BuildTopBar(panel, {.title = "Hangar", .back = Call(ref, &AirplaneSelection::BackButtonPress)});

  // A dark strip at the bottom keeps the buttons readable over any sky.
  Entity& strip = scene.CreateEntity("BottomStrip", &panel);
  UiRect& stripRect = strip.AddComponent<UiRect>();
  // The anchors span the panel's full width and sizeDelta adds 0 to it, so the strip follows any
  // screen width. With anchors and pivot at the bottom, the 210 units of height grow upwards from
  // the edge.
  stripRect.anchorMin = {0.0f, 0.0f};
  stripRect.anchorMax = {1.0f, 0.0f};
  stripRect.pivot = {0.5f, 0.0f};
  stripRect.sizeDelta = {0.0f, 210.0f};
  UiImage& stripFace = strip.AddComponent<UiImage>();
  stripFace.color = {st::kBar.r, st::kBar.g, st::kBar.b, 0.7f};
  // The strip is only a backdrop: without this it would catch pointer input meant for what lies
  // beneath it.
  stripFace.raycastTarget = false;

  // The aircraft's card on the left.
  Entity& card =
      st::Card(panel, "InfoCard", {330.0f, 60.0f}, {560.0f, 520.0f}, st::kPanel, {0.0f, 0.5f}).GetEntity();
  // Name and status start empty; they have no text until the hangar component writes it.
  Text& name = st::Label(card, "AirplaneName", "", {0.0f, 190.0f}, {500.0f, 80.0f}, st::kHeadingSize,
                         st::kText, TextAlign::MiddleCenter, true);
  Text& status = st::Label(card, "Status", "", {0.0f, 135.0f}, {500.0f, 44.0f}, st::kBodySize, st::kSuccess,
                           TextAlign::MiddleCenter, true);
  UiImage& speed = Rating(card, "Speed", "Speed", 70.0f);
  UiImage& altitude = Rating(card, "Altitude", "Altitude", -5.0f);
  UiImage& handling = Rating(card, "Handling", "Handling", -80.0f);
  // Caption, coin and amount share one parent, so the hangar can hide the whole price through
  // PriceRow.
  Entity& priceRow = st::Box(card, "Price", {0.0f, -185.0f}, {500.0f, 70.0f});
  st::Label(priceRow, "Caption", "Price", {-150.0f, 0.0f}, {200.0f, 50.0f}, st::kBodySize, st::kTextMuted,
            TextAlign::MiddleLeft);
  st::Icon(priceRow, "Coin", st::IconKind::Gold, {30.0f, 0.0f}, 60.0f);
  Text& price = st::Label(priceRow, "PriceText", "0", {150.0f, 0.0f}, {180.0f, 56.0f}, st::kSubheadingSize,
                          st::kGold, TextAlign::MiddleLeft, true);

  // The padlock over a locked aircraft.
  Entity& lock = st::Icon(panel, "LockImage", st::IconKind::Lock, {0.0f, 330.0f}, 130.0f).GetEntity();

  // Offsets run from the bottom centre. The buttons of this row are raised by kAdBannerHeight, so
  // changing that constant moves them together.
  Button& previous = st::MakeButton(panel, "PreviousButton",
                                    {.label = "<",
                                     .at = {-420.0f, st::kAdBannerHeight + 105.0f},
                                     .size = {150.0f, 130.0f},
                                     .kind = st::ButtonKind::Secondary,
                                     .anchor = {0.5f, 0.0f},
                                     .fontSize = 72.0f});
  previous.AddListener(Call(ref, &AirplaneSelection::Previous));
  Button& next = st::MakeButton(panel, "NextButton",
                                {.label = ">",
                                 .at = {-160.0f, st::kAdBannerHeight + 105.0f},
                                 .size = {150.0f, 130.0f},
                                 .kind = st::ButtonKind::Secondary,
                                 .anchor = {0.5f, 0.0f},
                                 .fontSize = 72.0f});
  next.AddListener(Call(ref, &AirplaneSelection::Next));
  // Halfway between the two arrows: (-420 - 160) / 2 = -290. Move it along with them.
  st::Label(panel, "BrowseHint", "Browse", {-290.0f, st::kAdBannerHeight + 105.0f}, {110.0f, 40.0f},
            st::kSmallSize - 4.0f, st::kTextMuted, TextAlign::MiddleCenter, false, {0.5f, 0.0f});

  Button& select = st::MakeButton(panel, "SelectButton",
                                  {.label = "SELECT",
                                   .at = {-270.0f, st::kAdBannerHeight + 105.0f},
                                   .size = {440.0f, 120.0f},
                                   .anchor = {1.0f, 0.0f},
                                   .fontSize = 52.0f});
  select.AddListener(Call(ref, &AirplaneSelection::Select));
  // Has the same place and size as SelectButton, so the two must not be active together or one
  // covers the other.
  Button& unlock = st::MakeButton(panel, "UnlockButton",
                                  {.label = "BUY",
                                   .at = {-270.0f, st::kAdBannerHeight + 105.0f},
                                   .size = {440.0f, 120.0f},
                                   .anchor = {1.0f, 0.0f},
                                   .fontSize = 52.0f});
  unlock.AddListener(Call(ref, &AirplaneSelection::UnlockAirplane));
  // Anchored to the right edge like SelectButton. The centres are 490 apart and each button is 440
  // wide, which leaves a gap of 50.
  Button& tryOnce = st::MakeButton(panel, "TryThisButton",
                                   {.label = "TRY ONCE (AD)",
                                    .at = {-760.0f, st::kAdBannerHeight + 105.0f},
                                    .size = {440.0f, 120.0f},
                                    .kind = st::ButtonKind::Secondary,
                                    .anchor = {1.0f, 0.0f}});
  tryOnce.AddListener(Call(ref, &AirplaneSelection::TryThisOnce));

  // After a purchase.
  Entity* congratsDialog = nullptr;
  Entity& congrats = Dialog(panel, "CongratsPanel", {900.0f, 440.0f}, congratsDialog);
  st::Label(*congratsDialog, "Heading", "Aircraft unlocked!", {0.0f, 110.0f}, {800.0f, 90.0f},
            st::kHeadingSize, st::kAccent, TextAlign::MiddleCenter, true);
  st::Label(*congratsDialog, "Line", "It is yours to fly. Select it to take off.", {0.0f, 20.0f},
            {800.0f, 56.0f}, st::kBodySize, st::kText);
  // The listener runs long after this function has returned, so it holds a Ref and not the local
  // reference.
  Ref<Entity> congratsRef(congrats);
  st::MakeButton(*congratsDialog, "OkButton",
                 {.label = "GREAT", .at = {0.0f, -120.0f}, .size = {360.0f, 100.0f}})
      .AddListener([congratsRef] {
        if (congratsRef) congratsRef->SetActive(false);
      });

  // When the gold does not reach the price.
  Entity* failedDialog = nullptr;
  Entity& failed = Dialog(panel, "UnlockFailedPanel", {900.0f, 480.0f}, failedDialog);
  st::Label(*failedDialog, "Heading", "Not enough gold", {0.0f, 150.0f}, {800.0f, 90.0f}, st::kHeadingSize,
            st::kText, TextAlign::MiddleCenter, true);
  Entity& coinSection = st::Box(*failedDialog, "CoinSection", {0.0f, 55.0f}, {600.0f, 70.0f});
  st::Label(coinSection, "Caption", "Price", {-150.0f, 0.0f}, {200.0f, 56.0f}, st::kBodySize, st::kTextMuted,
            TextAlign::MiddleRight);
  st::Icon(coinSection, "Coin", st::IconKind::Gold, {-10.0f, 0.0f}, 60.0f);
  Text& failedPrice = st::Label(coinSection, "CoinText", "0", {120.0f, 0.0f}, {200.0f, 56.0f},
                                st::kSubheadingSize, st::kGold, TextAlign::MiddleLeft, true);
  // The price line starts hidden, so the dialog shows its heading and warning alone unless the
  // section is switched on.
  coinSection.SetActive(false);
  Text& warning = st::Label(*failedDialog, "WarningText", "", {0.0f, -30.0f}, {800.0f, 56.0f}, st::kBodySize,
                            st::kDanger, TextAlign::MiddleCenter, true);
  Ref<Entity> failedRef(failed);
  Ref<Entity> sectionRef(coinSection);
  st::MakeButton(*failedDialog, "OkButton", {.label = "OK", .at = {0.0f, -150.0f}, .size = {300.0f, 100.0f}})
      .AddListener([failedRef, sectionRef] {
        // Closing also hides the price line again, so that one failure's price does not linger in
        // the next message.
        if (failedRef) failedRef->SetActive(false);
        if (sectionRef) sectionRef->SetActive(false);
      });
  // Sits on the panel and not on the dialog it controls, so closing the dialog does not deactivate
  // this component.
  AirplaneUnlockedFailedPanel& failure = panel.AddComponent<AirplaneUnlockedFailedPanel>();
  failure.Panel = failed;
  failure.CoinSection = coinSection;
  failure.CoinText = failedPrice;
  failure.WarningText = warning;

  // The hand-over to the component: a widget added above stays unknown to it until it is assigned
  // here.
  hangar.AiplanesList = desc.airplanes;
  hangar.AirplaneSpawnPoint = desc.spawnPoint;
  hangar.LockImage = lock;
  hangar.UnlockButton = unlock.GetEntity();
  hangar.TryThisButton = tryOnce.GetEntity();
  hangar.SelectButton = select.GetEntity();
  hangar.CongratsPanel = congrats;
  hangar.NextButton = next;
  hangar.PreviousButton = previous;
  hangar.SpeedStatImage = speed;
  hangar.AltitudeStatImage = altitude;
  hangar.HandlingStatImage = handling;
  hangar.AirplaneName = name;
  hangar.PriceText = price;
  hangar.PriceRow = priceRow;
  hangar.StatusText = status;
  hangar.UnlockLabel = st::ButtonLabel(unlock);
  // "Need 12000 more gold" shrinks onto one line rather than breaking in two.
  if (hangar.UnlockLabel) hangar.UnlockLabel->wrap = false;
  hangar.freeLookCamera = desc.orbitCamera;
  // The state before any aircraft is shown: SELECT stays on, while buying, trying and the padlock
  // are off. Both dialogs were switched off when they were built.
  unlock.GetEntity().SetActive(false);
  tryOnce.GetEntity().SetActive(false);
  lock.SetActive(false);
  panel.SetActive(false);
  return hangar;
}

}  // namespace sky
