/*
 * Builds the daily reward calendar with its Claim and Close buttons, and the title screen's
 * shortcuts to the reward panels. Prize records come from GameRewardData(); each day's record
 * becomes a tile plus a SpinnerRewards bundle, and the tiles go in day order into the dailyReward
 * component. The builders lay out entities and wire references: a claim is passed on to
 * dailyReward and a change of screen to the menu. The hourly button adds its gold in its own
 * listener, while a small component on the same entity rewrites its text from frame to frame.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/sound_controller.h"
#include "content/menu_screens.h"
#include "content/menu_top_bar.h"
#include "content/reward_data.h"
#include "content/reward_panels.h"
#include "content/ui_style.h"
#include "core/game_constants.h"
#include "platform/scene/entity.h"
#include "rewards/daily_reward.h"
#include "rewards/hourly_reward_manager.h"

namespace sky {

namespace st = ui_style;

namespace {

constexpr glm::vec2 kDayTile{228.0f, 330.0f};

// The hourly button says when it can be pressed again, so a dim button is not a mystery.
class HourlyButtonLabel : public Component {
public:
  Ref<HourlyRewardManager> hourly;
  Ref<Text> label;

  void OnFrame() override {
    if (!hourly || !label || !hourly->RewardButton) return;
    if (hourly->RewardButton->interactable) {
      label->text = "+" + std::to_string(hourly->hourlyRewardAmount) + " FREE";
      return;
    }
    // Rounded up, so the last fraction of a second still reads 0:01, and held at 0 in case the
    // time has passed while the button is still dim. With 125.3 seconds left this gives 126, shown
    // as 2:06.
    const int left = std::max(0, static_cast<int>(std::ceil(hourly->nextRewardTime - GetTime().GameTime())));
    char text[32];
    std::snprintf(text, sizeof text, "FREE IN %d:%02d", left / 60, left % 60);
    label->text = text;
  }
};

DailyRewardTile& BuildDayTile(Entity& row, int day, const BundleRecord& bundle, Entity& bundles) {
  // Tiles stand 246 apart (228 wide plus an 18 gap) with day 4 in the middle: day 1 lies at -738
  // and day 7 at 738, so the outer edges at 852 stay inside the row's half width of 900.
  const float x = (static_cast<float>(day) - 4.0f) * (kDayTile.x + 18.0f);
  const bool last = day == 7;
  UiImage& face = st::Card(row, "Day" + std::to_string(day), {x, 0.0f}, kDayTile,
                           last ? st::kSecondary : st::kPanelRaised);
  face.raycastTarget = false;
  Entity& e = face.GetEntity();
  Text& dayText = st::Label(e, "DayNumberText", "", {0.0f, 130.0f}, {200.0f, 50.0f}, st::kBodySize, st::kText,
                            TextAlign::MiddleCenter, true);
  st::Icon(e, "Coin", st::IconKind::Gold, {0.0f, 30.0f}, 110.0f);
  Text& reward = st::Label(e, "RewardNumberText", "", {0.0f, -65.0f}, {200.0f, 50.0f}, st::kSubheadingSize,
                           st::kGold, TextAlign::MiddleCenter, true);
  // What else the day's bundle holds, so the tile says all it pays.
  std::string extra;
  // The space after "gems" parts it from the spins: 5 diamonds and 2 spins give "+5 gems +2
  // spins". A bundle with neither leaves the line empty.
  if (bundle.diamonds > 0) extra += "+" + std::to_string(bundle.diamonds) + " gems ";
  if (bundle.spinner > 0)
    extra += "+" + std::to_string(bundle.spinner) + (bundle.spinner == 1 ? " spin" : " spins");
  st::Label(e, "Extra", extra, {0.0f, -108.0f}, {214.0f, 36.0f}, st::kSmallSize - 4.0f, st::kDiamond);
  UiImage& mark = st::Icon(e, "AchivedOrNot", st::IconKind::Lock, {-12.0f, -12.0f}, 56.0f, {1.0f, 1.0f});
  // With anchor and pivot both at the top right, the offset of -12 keeps the mark's corner 12
  // units inside the tile's corner whatever the icon's size.
  mark.GetEntity().GetComponent<UiRect>()->pivot = {1.0f, 1.0f};

  DailyRewardTile& tile = e.AddComponent<DailyRewardTile>();
  tile.BgImage = face;
  tile.AchivedOrNot = mark;
  tile.Locked = st::IconSprite(st::IconKind::Lock);
  tile.Achieved = "ui/icon_tick.png";
  tile.DayNumberText = dayText;
  tile.RewardNumberText = reward;
  tile.dayNumber = day;
  tile.Shiny.tint = {1.0f, 0.86f, 0.45f, 1.0f};
  // The bundle goes under the driver's entity and not under the tile, so it does not become
  // inactive with the panel.
  tile.RewardToGive = AddBundle(bundles, bundle);
  return tile;
}

}  // namespace

DailyRewardPanel BuildDailyRewardPanel(Scene& scene, Ref<MainMenuManager> menu) {
  DailyRewardPanel built;
  Entity& panel = st::Canvas(scene, "DailyRewardPanel", menu_layers::kPanels);
  st::Backdrop(panel);
  built.panel = &panel;
  BuiltTopBar bar = BuildTopBar(panel, {.title = "Daily reward", .back = [] {}});
  Ref<TopBar> barRef(bar.bar);
  // The listener needs the bar, which exists only once BuildTopBar has returned. So an empty
  // action is passed in above and replaced here.
  bar.back->RemoveAllListeners();
  bar.back->AddListener([barRef] {
    if (barRef) barRef->BackButtonFromDailyReward();
  });
  st::Label(panel, "Heading", "Come back every day", {0.0f, 300.0f}, {1400.0f, 80.0f}, st::kHeadingSize,
            st::kText, TextAlign::MiddleCenter, true);
  st::Label(panel, "Line", "A new day's reward is paid when you open the game; day 7 starts the week again",
            {0.0f, 225.0f}, {1600.0f, 50.0f}, st::kBodySize, st::kTextMuted);

  // The calendar's driver lives beside the panel: it checks for a new day while the panel is shut.
  Entity& driver = scene.CreateEntity("DailyReward");
  Entity& bundles = scene.CreateEntity("Bundles", &driver);
  dailyReward& calendar = driver.AddComponent<dailyReward>();
  calendar.rewardMainPanel = panel;
  Entity& row = st::Box(panel, "Tiles", {0.0f, -20.0f}, {1800.0f, kDayTile.y});
  const std::vector<BundleRecord>& days = GameRewardData().dailyCalendar;
  // Days count from 1 but the list from 0, so day n reads days[n - 1] and lands at
  // reward_backgrounds[n - 1]. Keep the order: the position in that list is the day.
  for (int day = 1; day <= static_cast<int>(days.size()); ++day) {
    calendar.reward_backgrounds.emplace_back(
        &BuildDayTile(row, day, days[static_cast<std::size_t>(day - 1)], bundles));
  }
  Button& claim =
      st::MakeButton(panel, "Claim", {.label = "CLAIM", .at = {-230.0f, -320.0f}, .size = {400.0f, 110.0f}});
  // Starts dim. No code in this builder enables it; the calendar receives the button below as
  // Claim.
  claim.interactable = false;
  Ref<dailyReward> ref(calendar);
  claim.AddListener([ref] {
    PlayButtonClick();
    if (ref) ref->GetDailyReward();
  });
  calendar.Claim = claim;
  st::MakeButton(panel, "Close",
                 {.label = "CLOSE",
                  .at = {230.0f, -320.0f},
                  .size = {400.0f, 110.0f},
                  .kind = st::ButtonKind::Secondary})
      .AddListener([ref, menu] {
        // The calendar's congratulation picture is closed before the menu goes back, while the
        // panel is still the current screen.
        if (ref) ref->CloseCongratsImage();
        if (menu) menu->BackBtnPressed();
      });
  panel.SetActive(false);
  built.calendar = &calendar;
  return built;
}

void BuildRewardShortcuts(Entity& titlePanel, Ref<MainMenuManager> menu) {
  st::MakeButton(titlePanel, "DailyRewardButton",
                 {.label = "DAILY REWARD",
                  .at = {-560.0f, 130.0f},
                  .size = {330.0f, 84.0f},
                  .kind = st::ButtonKind::Secondary,
                  .anchor = {1.0f, 0.0f},
                  .fontSize = st::kSmallSize + 4.0f})
      .AddListener([menu] {
        if (menu) menu->OpenDailyReward();
      });
  st::MakeButton(titlePanel, "SpinnerButton",
                 {.label = "SPIN & WIN",
                  .at = {-910.0f, 130.0f},
                  .size = {330.0f, 84.0f},
                  .kind = st::ButtonKind::Secondary,
                  .anchor = {1.0f, 0.0f},
                  .fontSize = st::kSmallSize + 4.0f})
      .AddListener([menu] {
        if (menu) menu->OpenSpinnerPanel();
      });
  // The title panel's top bar has to be built before this call. Without a child of that name the
  // two buttons above still stand, but there is no hourly button and no HourlyRewardManager.
  Entity* topBar = titlePanel.FindChild("TopBar");
  if (!topBar) return;
  const RewardData& data = GameRewardData();
  Button& button = st::MakeButton(*topBar, "HourlyReward",
                                  {.label = "+" + std::to_string(data.hourlyGold) + " FREE",
                                   .at = {-990.0f, 0.0f},
                                   .size = {300.0f, 84.0f},
                                   .kind = st::ButtonKind::Primary,
                                   .anchor = {1.0f, 0.5f}});
  Entity& e = button.GetEntity();
  st::Icon(e, "Coin", st::IconKind::Gold, {-105.0f, 0.0f}, 60.0f);
  Text* label = st::ButtonLabel(button);
  if (label) {
    // Moved right to clear the coin: the coin ends at -105 + 30 = -75 and the label starts at 32 -
    // 105 = -73. Its right end at 137 stays inside the button's half width of 150.
    label->GetEntity().GetComponent<UiRect>()->anchoredPosition = {32.0f, 0.0f};
    label->GetEntity().GetComponent<UiRect>()->sizeDelta = {210.0f, 70.0f};
    // The countdown is longer than the offer: it shrinks to stay clear of the coin.
    label->bestFit = true;
    label->wrap = false;
    label->maxSize = st::kButtonSize;
  }
  // Dim until it is enabled elsewhere, and as long as it is dim HourlyButtonLabel shows the
  // countdown instead of the offer.
  button.interactable = false;
  HourlyRewardManager& hourly = e.AddComponent<HourlyRewardManager>();
  hourly.hourlyRewardAmount = data.hourlyGold;
  hourly.hourlyInterval = data.hourlyInterval;
  hourly.RewardButton = button;
  Ref<HourlyRewardManager> ref(hourly);
  HourlyButtonLabel& countdown = e.AddComponent<HourlyButtonLabel>();
  countdown.hourly = ref;
  // May be null when the button has no label; HourlyButtonLabel then returns early on each frame.
  countdown.label = label;
  button.AddListener([ref, menu] {
    if (!ref) return;
    PlayButtonClick();
    // The amount is read from the manager at the press, the same field the label shows, so offer
    // and payment agree. The gold is added before UpdateGold, so the menu is told of a total that
    // has already changed.
    GameConstants::IncrementGold(ref->hourlyRewardAmount);
    if (menu) menu->UpdateGold();
    ref->ClaimReward();
  });
}

}  // namespace sky
