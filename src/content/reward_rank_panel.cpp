/*
 * Builds the pilot rank panel: a bar for the XP within a rank, with prize tiles hung below it at
 * the XP they need. Each record of the rank track becomes a button with a FlightToGloryReward and
 * a prize bundle, and FlightToGloryManager receives the tiles in file order together with the bar
 * and its texts. Bar and tiles share one scale, 0 to 100 XP over the bar's width, so a change to
 * one must be made to the other. A pressed tile calls its own reward component.
 */
#include "audio/sound_controller.h"
#include "content/menu_screens.h"
#include "content/menu_top_bar.h"
#include "content/reward_data.h"
#include "content/reward_panels.h"
#include "content/ui_style.h"
#include "platform/scene/entity.h"
#include "rewards/flight_to_glory_manager.h"

namespace sky {

namespace st = ui_style;

namespace {

// Over 100 XP this is 15 units per XP. Tiles are 200 wide, so neighbours need at least 14 XP
// between them to stand clear of each other.
constexpr float kBarWidth = 1500.0f;
constexpr float kBarY = 120.0f;
constexpr glm::vec2 kTileSize{200.0f, 250.0f};

// The bundle's first amount, as the tile shows it.
void ShowPrize(Entity& tile, const BundleRecord& prize) {
  // Gold comes first, then diamonds, spins and XP. With no gold, 5 diamonds and 2 spins the tile
  // shows the diamond and "5". If all four are zero it stays with gold and "0".
  st::IconKind kind = st::IconKind::Gold;
  std::string text = std::to_string(prize.gold);
  if (prize.gold == 0 && prize.diamonds > 0) {
    kind = st::IconKind::Diamond;
    text = std::to_string(prize.diamonds);
  } else if (prize.gold == 0 && prize.spinner > 0) {
    kind = st::IconKind::Spins;
    text = std::to_string(prize.spinner) + (prize.spinner == 1 ? " spin" : " spins");
  } else if (prize.gold == 0 && prize.xp > 0) {
    kind = st::IconKind::Xp;
    text = std::to_string(prize.xp) + " XP";
  }
  st::Icon(tile, "Prize", kind, {0.0f, 10.0f}, 90.0f);
  st::Label(tile, "Amount", text, {0.0f, -60.0f}, {190.0f, 46.0f}, st::kBodySize, st::kText,
            TextAlign::MiddleCenter, true);
}

FlightToGloryReward& BuildTile(Entity& track, const RankTileRecord& record, Entity& bundles) {
  // Measured from the track's centre: 10 XP gives -750 + 150 = -600, and 50 XP gives 0, the middle
  // of the bar.
  const float x = -kBarWidth * 0.5f + kBarWidth * static_cast<float>(record.xp) / 100.0f;
  Button& button = st::MakeButton(track, "Reward" + std::to_string(record.number),
                                  {.at = {x, -150.0f}, .size = kTileSize, .kind = st::ButtonKind::Quiet});
  Entity& tile = button.GetEntity();
  // A tick from the bar down to the tile marks where it unlocks.
  st::Card(track, "Mark" + std::to_string(record.number), {x, kBarY - 60.0f}, {6.0f, 60.0f}, st::kTextMuted)
      .raycastTarget = false;
  Text& xp = st::Label(tile, "XpText", "", {0.0f, 95.0f}, {190.0f, 44.0f}, st::kSmallSize, st::kTextMuted,
                       TextAlign::MiddleCenter, true);
  ShowPrize(tile, record.reward);
  UiImage& lock = st::Icon(tile, "LockUnlockImage", st::IconKind::Lock, {-8.0f, -8.0f}, 48.0f, {1.0f, 1.0f});
  // Pivot and anchor share the top right corner, so the icon sits 8 units inside the tile.
  lock.GetEntity().GetComponent<UiRect>()->pivot = {1.0f, 1.0f};

  FlightToGloryReward& reward = tile.AddComponent<FlightToGloryReward>();
  reward.BgImage = tile.GetComponent<UiImage>();
  reward.LockUnlockImage = lock;
  reward.Locked = st::IconSprite(st::IconKind::Lock);
  reward.Unlocked = "ui/icon_tick.png";
  reward.RewardNumber = record.number;
  reward.XpText = xp;
  // The same value that set x above, so the tile stands where the bar will be when its XP is
  // reached.
  reward.XpRequired = record.xp;
  reward.RewardsToGive = AddBundle(bundles, record.reward);
  reward.TileButton = button;
  Ref<FlightToGloryReward> ref(reward);
  // Only the reference is tested here; the XP and the once per rank rule are not looked at before
  // GetReward is called.
  button.AddListener([ref] {
    PlayButtonClick();
    if (ref) ref->GetReward();
  });
  return reward;
}

}  // namespace

Entity& BuildFlightToGloryPanel(Scene& scene, Ref<MainMenuManager> menu) {
  Entity& panel = st::Canvas(scene, "FlightToGloryPanel", menu_layers::kPanels);
  st::Backdrop(panel);
  BuildTopBar(panel, {.title = "Pilot rank", .back = [menu] {
                        if (menu) menu->BackBtnPressed();
                      }});
  st::Label(panel, "Heading", "Fly to earn XP: every 100 XP is a new rank", {0.0f, 330.0f}, {1600.0f, 60.0f},
            st::kSubheadingSize, st::kText);
  st::Label(panel, "Line", "Collect each prize once per rank as the bar reaches it", {0.0f, 270.0f},
            {1600.0f, 50.0f}, st::kBodySize, st::kTextMuted);

  // As wide as the bar and centred with it, so positions from BuildTile can be used in the track
  // unchanged.
  Entity& track = st::Box(panel, "Track", {0.0f, -40.0f}, {kBarWidth, 500.0f});
  // Centred 200 units in from the end and 400 wide, the box begins exactly at the bar's left end,
  // -750. The next label mirrors it on the right.
  Text& first = st::Label(track, "FirstStagePilotText", "", {-kBarWidth * 0.5f + 200.0f, kBarY + 70.0f},
                          {400.0f, 60.0f}, st::kSubheadingSize, st::kAccent, TextAlign::MiddleLeft, true);
  Text& second =
      st::Label(track, "SecondStagePilotText", "", {kBarWidth * 0.5f - 200.0f, kBarY + 70.0f},
                {400.0f, 60.0f}, st::kSubheadingSize, st::kTextMuted, TextAlign::MiddleRight, true);
  UiImage& barTrack =
      st::Card(track, "Bar", {0.0f, kBarY}, {kBarWidth, 44.0f}, st::kTrack, {0.5f, 0.5f}, 22.0f);
  barTrack.raycastTarget = false;
  Entity& area = st::Fill(barTrack.GetEntity(), "FillArea", 4.0f);
  UiImage& fill = st::Fill(area, "Fill").AddComponent<UiImage>();
  fill.color = st::kXp;
  // The inset of 4 leaves 44 - 8 = 36 units of height, and half of that gives the fill round ends
  // inside the bar's own radius of 22.
  fill.cornerRadius = 18.0f;
  fill.raycastTarget = false;
  Slider& slider = barTrack.GetEntity().AddComponent<Slider>();
  slider.minValue = 0.0f;
  // Has to match the 100 that BuildTile divides by, or the fill would pass the tiles at the wrong
  // XP.
  slider.maxValue = 100.0f;
  slider.fillRect = fill.GetEntity().GetComponent<UiRect>();
  // The slider only displays progress; the player must not be able to drag it.
  slider.interactable = false;
  Text& xpText = st::Label(track, "XpText", "0 XP", {0.0f, kBarY + 70.0f}, {300.0f, 56.0f},
                           st::kSubheadingSize, st::kXp, TextAlign::MiddleCenter, true);

  // The bundles hang under the panel, unlike those of the calendar, and so share its active state.
  Entity& bundles = scene.CreateEntity("RankPrizes", &panel);
  FlightToGloryManager& manager = panel.AddComponent<FlightToGloryManager>();
  // With an empty rank track the loop adds no tile, and the bar and texts are still built.
  for (const RankTileRecord& record : GameRewardData().rankTrack)
    manager.Rewards.emplace_back(&BuildTile(track, record, bundles));
  manager.FirstStagePilotText = first;
  manager.SecondStagePilotText = second;
  manager.XpText = xpText;
  manager.slider = slider;
  panel.SetActive(false);
  return panel;
}

}  // namespace sky
