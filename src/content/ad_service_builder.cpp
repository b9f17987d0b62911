/*
 * Builds the ad service in code: an entity with the manager and its unit ids, and under it the
 * four interface layers. The settings first configure the ad network, if that service exists, and
 * then fill the manager. Each layer's builder creates the widgets and most store references to
 * them in the component that uses them, so that component has to exist before its builder runs.
 * Everything shown on demand starts inactive. Buttons reach their component through a Ref that is
 * tested at the click.
 */
#include "content/ad_service_builder.h"

#include <spdlog/spdlog.h>

#include "ads/ad_screen.h"
#include "ads/ads_manager.h"
#include "ads/consent_dialog.h"
#include "ads/remote_config_manager.h"
#include "content/ad_settings.h"
#include "content/ui_style.h"
#include "platform/app/asset_paths.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"

namespace sky {

namespace st = ui_style;

namespace {

// Interface layers of the ad service: over every panel of the game.
constexpr int kBannerLayer = 100;
// The order matters among the layers too: the loading card covers banners, a full-screen ad covers
// the loading card, and the consent question covers them all.
constexpr int kLoadingLayer = 110;
constexpr int kFullScreenLayer = 120;
constexpr int kConsentLayer = 130;
// Banner sizes in reference units: the adaptive banner spans the width, low enough to leave the
// centres of the bottom rows of buttons (the menu's quit, the hangar's, the result panel's) clear; the medium
// rectangle is 300 x 250 at 1.6 reference units a point.
constexpr float kBannerHeight = st::kAdBannerHeight;
constexpr glm::vec2 kRectangleSize{480.0f, 400.0f};

// Creates a canvas and hangs it under the owner, so that all ad layers belong to the service's
// entity.
Entity& LayerUnder(Entity& owner, const std::string& name, int sortOrder) {
  Entity& canvas = st::Canvas(owner.GetScene(), name, sortOrder);
  canvas.SetParent(&owner, false);
  return canvas;
}

// Builds both banners on one canvas that stays active. Each banner is its own root, so one can be
// shown without the other.
void BuildBanners(Entity& owner, AdScreen& screen) {
  Entity& canvas = LayerUnder(owner, "AdBanners", kBannerLayer);

  Entity& bottom = st::Box(canvas, "BottomBanner", {0.0f, 0.0f}, {0.0f, kBannerHeight});
  UiRect& rect = *bottom.GetComponent<UiRect>();
  // Anchors at the left and right edges make the banner follow the canvas width; the zero in
  // sizeDelta adds nothing to it. The pivot at the bottom keeps it standing on the screen's lower
  // edge.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 0.0f};
  rect.pivot = {0.5f, 0.0f};
  rect.sizeDelta = {0.0f, kBannerHeight};
  st::Card(bottom, "Face", {0.0f, 0.0f}, {0.0f, 0.0f}, glm::vec4(0.96f, 0.97f, 0.99f, 1.0f), {0.5f, 0.5f},
           0.0f)
      .GetEntity()
      .GetComponent<UiRect>()
      ->Stretch();
  UiImage& tag = st::Card(bottom, "Tag", {60.0f, 0.0f}, {80.0f, 40.0f}, st::kAccent, {0.0f, 0.5f}, 8.0f);
  st::Label(tag.GetEntity(), "Label", "AD", {0.0f, 0.0f}, {80.0f, 44.0f}, st::kSmallSize, st::kAccentText,
            TextAlign::MiddleCenter, true);
  screen.bottomBanner.headline =
      st::Label(bottom, "Headline", "", {130.0f, 14.0f}, {1600.0f, 36.0f}, st::kBodySize, st::kBackdrop,
                TextAlign::MiddleLeft, true, {0.0f, 0.5f});
  screen.bottomBanner.body =
      st::Label(bottom, "Body", "", {130.0f, -17.0f}, {1600.0f, 30.0f}, st::kSmallSize,
                glm::vec4(0.25f, 0.29f, 0.36f, 1.0f), TextAlign::MiddleLeft, false, {0.0f, 0.5f});
  // With the pivot on the left edge, x = 130 is where the text begins, whatever the label's width.
  // The tag ends at 60 + 40 = 100, which leaves 30 units between them.
  for (const Ref<Text>& text : {screen.bottomBanner.headline, screen.bottomBanner.body}) {
    text->GetEntity().GetComponent<UiRect>()->pivot = {0.0f, 0.5f};
  }
  screen.bottomBanner.root = bottom;
  bottom.SetActive(false);

  Entity& rectangle = st::Box(canvas, "RectBanner", {0.0f, 0.0f}, kRectangleSize, {1.0f, 1.0f});
  // Anchor and pivot are both the top right corner, so the rectangle sits flush in that corner of
  // the screen.
  rectangle.GetComponent<UiRect>()->pivot = {1.0f, 1.0f};
  st::Card(rectangle, "Face", {0.0f, 0.0f}, kRectangleSize, glm::vec4(0.96f, 0.97f, 0.99f, 1.0f),
           {0.5f, 0.5f}, 0.0f);
  st::Card(rectangle, "Picture", {0.0f, -100.0f}, {440.0f, 150.0f}, st::kSecondary, {0.5f, 1.0f}, 10.0f);
  UiImage& rectTag =
      st::Card(rectangle, "Tag", {56.0f, -44.0f}, {72.0f, 40.0f}, st::kAccent, {0.0f, 1.0f}, 8.0f);
  st::Label(rectTag.GetEntity(), "Label", "AD", {0.0f, 0.0f}, {72.0f, 40.0f}, st::kSmallSize, st::kAccentText,
            TextAlign::MiddleCenter, true);
  // The picture ends 175 units below the top edge, 25 above the centre. The headline spans 15
  // above to 75 below the centre and the body goes on from there to 185 below, inside the half
  // height of 200. A change to one of these sizes has to be carried through the others.
  screen.rectangle.headline = st::Label(rectangle, "Headline", "", {0.0f, -30.0f}, {440.0f, 90.0f},
                                        st::kBodySize, st::kBackdrop, TextAlign::MiddleCenter, true);
  screen.rectangle.body = st::Label(rectangle, "Body", "", {0.0f, -130.0f}, {440.0f, 110.0f}, st::kSmallSize,
                                    glm::vec4(0.25f, 0.29f, 0.36f, 1.0f));
  screen.rectangle.root = rectangle;
  rectangle.SetActive(false);
}

// Here the root is the whole canvas, so the cover, the card, the countdown and the close button
// appear and vanish together.
void BuildFullScreen(Entity& owner, AdScreen& screen) {
  Entity& canvas = LayerUnder(owner, "FullScreenAd", kFullScreenLayer);
  // The ad covers the game entirely and takes every click.
  st::Card(canvas, "Cover", {0.0f, 0.0f}, {0.0f, 0.0f}, st::kBackdrop, {0.5f, 0.5f}, 0.0f)
      .GetEntity()
      .GetComponent<UiRect>()
      ->Stretch();
  UiImage& card = st::Card(canvas, "Card", {0.0f, -20.0f}, {1400.0f, 760.0f}, st::kPanel);
  Entity& c = card.GetEntity();
  st::Card(c, "Picture", {0.0f, 160.0f}, {1300.0f, 300.0f}, st::kSecondary, {0.5f, 0.5f}, 14.0f);
  screen.fullScreen.kind = st::Label(c, "Kind", "AD", {50.0f, -40.0f}, {700.0f, 40.0f}, st::kSmallSize,
                                     st::kAccent, TextAlign::MiddleLeft, true, {0.0f, 1.0f});
  // Pivot on the left edge again, so the text starts 50 units inside the card.
  screen.fullScreen.kind->GetEntity().GetComponent<UiRect>()->pivot = {0.0f, 0.5f};
  // Shares the picture's centre at height 160, so the headline is written across the picture.
  screen.fullScreen.headline = st::Label(c, "Headline", "", {0.0f, 160.0f}, {1200.0f, 140.0f},
                                         st::kHeadingSize, st::kText, TextAlign::MiddleCenter, true);
  screen.fullScreen.body =
      st::Label(c, "Body", "", {0.0f, -70.0f}, {1200.0f, 110.0f}, st::kBodySize, st::kTextMuted);
  UiImage& action = st::Card(c, "Action", {0.0f, -200.0f}, {520.0f, 90.0f}, st::kAccent);
  screen.fullScreen.action = st::Label(action.GetEntity(), "Label", "", {0.0f, 0.0f}, {500.0f, 90.0f},
                                       st::kButtonSize, st::kAccentText, TextAlign::MiddleCenter, true);
  screen.fullScreen.progress =
      st::FillBar(c, "Progress", {0.0f, 36.0f}, {1300.0f, 14.0f}, st::kAccent, 0.0f, {0.5f, 0.0f});
  // Right-aligned beside the close button's place, so it reads the same with or without it.
  screen.fullScreen.countdown =
      st::Label(canvas, "Countdown", "", {-270.0f, -60.0f}, {1000.0f, 50.0f}, st::kBodySize, st::kText,
                TextAlign::MiddleRight, true, {1.0f, 1.0f});
  // The close button reaches from 240 to 20 units off the right edge (130 plus and minus 110). The
  // countdown's right edge at 270 therefore leaves 30 units clear.
  screen.fullScreen.countdown->GetEntity().GetComponent<UiRect>()->pivot = {1.0f, 0.5f};
  Button& close = st::MakeButton(canvas, "CloseButton",
                                 {.label = "CLOSE",
                                  .at = {-130.0f, -60.0f},
                                  .size = {220.0f, 80.0f},
                                  .kind = st::ButtonKind::Secondary,
                                  .anchor = {1.0f, 1.0f}});
  screen.fullScreen.closeButton = close;
  // The listener keeps a Ref instead of the reference passed in, which it could not test once the
  // screen is gone.
  Ref<AdScreen> screenRef(screen);
  close.AddListener([screenRef] {
    if (screenRef) screenRef->Close();
  });
  screen.fullScreen.root = canvas;
  canvas.SetActive(false);
}

// Has no component of its own: the canvas is returned inactive, and the caller hands it to the
// manager.
Entity& BuildLoadingOverlay(Entity& owner) {
  Entity& canvas = LayerUnder(owner, "AdLoading", kLoadingLayer);
  st::Shade(canvas);
  st::Card(canvas, "Card", {0.0f, 0.0f}, {640.0f, 220.0f}, st::kPanel);
  st::Label(canvas, "Label", "Loading ad...", {0.0f, 30.0f}, {600.0f, 60.0f}, st::kSubheadingSize, st::kText,
            TextAlign::MiddleCenter, true);
  st::LoopingBar(canvas, "Bar", {0.0f, -50.0f}, {480.0f, 12.0f}, st::kAccent);
  canvas.SetActive(false);
  return canvas;
}

// Offers two answers, each bound to its own method of the dialog component. The layer starts
// hidden, and the component receives the canvas as the thing to show.
void BuildConsentDialog(Entity& owner, ConsentDialog& consent) {
  Entity& canvas = LayerUnder(owner, "ConsentDialog", kConsentLayer);
  st::Shade(canvas);
  UiImage& card = st::Card(canvas, "Card", {0.0f, 0.0f}, {1240.0f, 660.0f}, st::kPanel);
  Entity& c = card.GetEntity();
  st::Label(c, "Title", "Your privacy", {0.0f, 230.0f}, {1100.0f, 90.0f}, st::kHeadingSize, st::kText,
            TextAlign::MiddleCenter, true);
  st::Label(
      c, "Body",
      "Skyfarer is free because it shows ads. May our ad partners use data from this computer to show you "
      "ads that suit you? You can fly either way.",
      {0.0f, 60.0f}, {1080.0f, 220.0f}, st::kBodySize, st::kTextMuted);
  st::Label(c, "Kept", "Your answer is kept on this computer, apart from your progress.", {0.0f, -80.0f},
            {1080.0f, 50.0f}, st::kSmallSize, st::kTextMuted);
  Ref<ConsentDialog> dialog(consent);
  // The two buttons have the same size and mirror each other: centres at 290 either side and a
  // half width of 260 leave 60 units between them.
  st::MakeButton(c, "Personalised",
                 {.label = "PERSONALISED ADS", .at = {-290.0f, -220.0f}, .size = {520.0f, 100.0f}})
      .AddListener([dialog] {
        if (dialog) dialog->AcceptPersonalised();
      });
  st::MakeButton(c, "NonPersonalised",
                 {.label = "NOT PERSONALISED",
                  .at = {290.0f, -220.0f},
                  .size = {520.0f, 100.0f},
                  .kind = st::ButtonKind::Secondary})
      .AddListener([dialog] {
        if (dialog) dialog->NonPersonalisedOnly();
      });
  consent.dialog = canvas;
  canvas.SetActive(false);
}

}  // namespace

// Builds the service from settings already loaded and returns the manager's entity, which also
// carries the ad screen and the consent dialog.
Entity& BuildAdService(Scene& scene, const AdSettings& settings, bool testAds) {
  // The network learns its units and timings before the components that use it are created.
  // Without that service only this step is skipped; the entities and the interface are still
  // built.
  if (auto* network = scene.GetRuntime().Service<LocalAdNetwork>()) {
    for (const auto& [id, behaviour] : settings.units) network->SetUnit(id, behaviour);
    network->SetHouseAds(settings.houseAds);
    network->SetTimings(settings.initializeSeconds, settings.closeAfterSeconds, settings.rewardedSeconds);
  }
  scene.CreateEntity("RemoteConfigManager").AddComponent<RemoteConfigManager>();

  Entity& entity = scene.CreateEntity("AdsManager");
  AdsManager& ads = entity.AddComponent<AdsManager>();
  // One entry per id, in the order of the settings. An empty list simply leaves the manager
  // without entries of that kind.
  for (const std::string& id : settings.banners) ads.bannerReferences.push_back({.bannerID = id});
  for (const std::string& id : settings.rectangles) ads.rectBannerReference.push_back({.rectBannerID = id});
  ads.tempBanner.rectBannerID = settings.tempRectangle;
  for (const std::string& id : settings.interstitials)
    ads.interstitialReferences.push_back({.interstitialId = id});
  ads.rewardedVideoAdID = settings.rewarded;
  ads.rewardedInterstitialAdID = settings.rewardedInterstitial;
  ads.appOpenId = settings.appOpen;
  ads.isShowTestAds = testAds;

  // Added before the builders run, because they write their widget references into it.
  AdScreen& screen = entity.AddComponent<AdScreen>();
  BuildBanners(entity, screen);
  // This overlay goes to the manager, unlike the banners and the full-screen ad, which belong to
  // the screen.
  ads.AdLoading = BuildLoadingOverlay(entity);
  BuildFullScreen(entity, screen);
  BuildConsentDialog(entity, entity.AddComponent<ConsentDialog>());
  return entity;
}

// Loads the settings from the data file and passes them to the other overload.
Entity& BuildAdService(Scene& scene, bool testAds) {
  AdSettings settings;
  try {
    // If loading throws, the assignment never happens and the default settings remain. The error
    // is logged and the service is built all the same, so a bad file does not stop the scene from
    // being set up.
    settings = LoadAdSettings(AssetPaths::Resolve("data/ads.json"));
  } catch (const std::exception& error) {
    spdlog::error("the ad service runs without ad units: {}", error.what());
  }
  return BuildAdService(scene, settings, testAds);
}

}  // namespace sky
