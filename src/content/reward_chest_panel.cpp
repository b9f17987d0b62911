/*
 * Supplies the chest reveal screen as a prefab: a function that builds a fresh panel in the given
 * scene at each call. The title, the chest group and the open chest start switched off, and
 * RewardShowingPanel receives references to them so it can bring them on in stages. It also
 * receives a second prefab, from which it can make a tile for each reward.
 */
#include "content/reward_panels.h"
#include "content/ui_style.h"
#include "platform/anim/tween.h"
#include "platform/scene/entity.h"
#include "platform/ui/layout_group.h"
#include "rewards/chest_reward_tile.h"
#include "rewards/reward_showing_panel.h"

namespace sky {

namespace st = ui_style;

namespace {

constexpr glm::vec2 kTileSize{300.0f, 300.0f};

// A tile carries a picture for every kind of reward, all hidden, plus an empty text.
// ChestRewardTile holds the references needed to show the right one.
Prefab ChestTilePrefab() {
  return [](Scene& scene) -> Entity& {
    Entity& tile = scene.CreateEntity("ChestRewardTile");
    tile.AddComponent<UiRect>().sizeDelta = kTileSize;
    UiImage& face = tile.AddComponent<UiImage>();
    face.color = st::kPanelRaised;
    face.cornerRadius = st::kCorner;
    face.raycastTarget = false;
    ChestRewardTile& reward = tile.AddComponent<ChestRewardTile>();
    reward.BgImage = face;
    // The pictures share one position, so more than one switched on would overlap. Each is turned
    // off before its reference is handed out.
    auto picture = [&](const char* name, st::IconKind kind) {
      UiImage& icon = st::Icon(tile, name, kind, {0.0f, 40.0f}, 150.0f);
      icon.GetEntity().SetActive(false);
      return Ref<Entity>(icon.GetEntity());
    };
    reward.GoldImage = picture("GoldImage", st::IconKind::Gold);
    reward.DiamondImage = picture("DiamondImage", st::IconKind::Diamond);
    reward.XpImage = picture("XpImage", st::IconKind::Xp);
    reward.SpinnerImage = picture("SpinnerImage", st::IconKind::Spins);
    reward.RewardText = st::Label(tile, "RewardText", "", {0.0f, -95.0f}, {280.0f, 60.0f},
                                  st::kSubheadingSize, st::kText, TextAlign::MiddleCenter, true);
    // Each tile pops in as it is added.
    Tween& pop = tile.AddComponent<Tween>();
    pop.property = TweenProperty::LocalScale;
    pop.from = glm::vec3(0.6f, 0.6f, 1.0f);
    // Starts from 0.6 whatever scale the tile has when the tween begins. OutBack then overshoots
    // full size slightly before settling.
    pop.fromCurrent = false;
    pop.to = glm::vec3(1.0f);
    pop.settings = {.duration = 0.25f, .ease = Ease::OutBack, .ignoreTimeScale = true};
    // Handed out inactive, so whoever makes a tile can fill it in first and must then activate it.
    tile.SetActive(false);
    return tile;
  };
}

}  // namespace

// Unlike its stages, the panel itself is returned active.
Prefab ChestRevealPrefab() {
  return [](Scene& scene) -> Entity& {
    Entity& panel = scene.CreateEntity("RewardShowingPanel");
    panel.AddComponent<UiRect>().Stretch();
    UiImage& background = panel.AddComponent<UiImage>();
    // Takes only the colour from the style's backdrop; the opacity is set here, so a little of the
    // screen below shows through.
    background.color = {st::kBackdrop.r, st::kBackdrop.g, st::kBackdrop.b, 0.94f};
    // A shade under the chest keeps the screen below out of the way while the background is off.
    UiImage& shade = st::Fill(panel, "Shade").AddComponent<UiImage>();
    shade.color = st::kShade;

    Entity& title = st::Box(panel, "TextTitle", {0.0f, 250.0f}, {1400.0f, 200.0f});
    st::Label(title, "Heading", "REWARD!", {0.0f, 40.0f}, {1200.0f, 110.0f}, st::kTitleSize * 0.8f, st::kGold,
              TextAlign::MiddleCenter, true);
    st::Label(title, "Line", "Added to your account", {0.0f, -60.0f}, {1200.0f, 56.0f}, st::kBodySize,
              st::kTextMuted);
    title.SetActive(false);

    // Holds both chests and the caption, so a single switch shows or hides them together.
    Entity& chests = st::Box(panel, "ChestImageContainer", {0.0f, 20.0f}, {520.0f, 520.0f});
    UiImage& closed = st::Box(chests, "ClosedChest", {0.0f, 0.0f}, {520.0f, 520.0f}).AddComponent<UiImage>();
    closed.sprite = "ui/chest_closed.png";
    closed.raycastTarget = false;
    // The closed chest wobbles while the player waits for it to open.
    Tween& shake = closed.GetEntity().AddComponent<Tween>();
    shake.property = TweenProperty::LocalScale;
    shake.from = glm::vec3(1.0f);
    shake.fromCurrent = false;
    // Wider by 6% and lower by 5%, which keeps the area almost equal (1.06 * 0.95 = 1.007), so the
    // chest seems to squash rather than grow.
    shake.to = glm::vec3(1.06f, 0.95f, 1.0f);
    // Yoyo plays every second pass backwards, so one full wobble takes 0.36 s, and -1 repeats it
    // without end. It ignores the time scale, so a paused game does not freeze it.
    shake.settings = {.duration = 0.18f,
                      .ease = Ease::InOutSine,
                      .loops = -1,
                      .loopType = TweenLoop::Yoyo,
                      .ignoreTimeScale = true};
    // Same place and size as the closed chest, so swapping the two does not make the picture jump.
    UiImage& open = st::Box(chests, "OpenChest", {0.0f, 0.0f}, {520.0f, 520.0f}).AddComponent<UiImage>();
    open.sprite = "ui/chest_open.png";
    open.raycastTarget = false;
    open.GetEntity().SetActive(false);
    st::Label(chests, "Caption", "Opening your chest...", {0.0f, -300.0f}, {900.0f, 60.0f},
              st::kSubheadingSize, st::kText);
    chests.SetActive(false);

    // Starts empty and active; the layout group centres the tiles added to it. Four tiles take 4 *
    // 300 + 3 * 40 = 1320 of the 1600 units.
    Entity& tiles = st::Box(panel, "TilesParent", {0.0f, -80.0f}, {1600.0f, 320.0f});
    HorizontalLayoutGroup& row = tiles.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 40.0f;
    row.childAlignment = TextAlign::MiddleCenter;

    RewardShowingPanel& reveal = panel.AddComponent<RewardShowingPanel>();
    reveal.ChestImageContainer = chests;
    reveal.ClosedChest = closed.GetEntity();
    reveal.OpenChest = open.GetEntity();
    reveal.TilesParent = tiles;
    // This is the function, not a built tile, so no tile exists until the panel calls it.
    reveal.chestRewardTile = ChestTilePrefab();
    reveal.TextTitle = title;
    reveal.Background = background;
    return panel;
  };
}

}  // namespace sky
