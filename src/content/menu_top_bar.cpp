/*
 * Lays out a panel's top bar from code: back button, pilot chip and gear run from the left edge,
 * the currencies and rank button are placed from the right, and the title sits in the middle. The
 * widgets are created first, then handed to a TopBar component, and the button listeners go
 * through a handle to it. Parts switched off in the description leave null pointers in the result,
 * so callers must test `back` and `settings`.
 */
#include "content/menu_top_bar.h"

#include "content/menu_profile.h"
#include "content/ui_style.h"
#include "menu/set_profile.h"

namespace sky {

namespace st = ui_style;

BuiltTopBar BuildTopBar(Entity& panel, const TopBarDesc& desc) {
  BuiltTopBar built;
  Entity& strip = panel.GetScene().CreateEntity("TopBar", &panel);
  UiRect& rect = strip.AddComponent<UiRect>();
  // Anchored to both top corners with a pivot on the top edge, the strip hangs down from the top;
  // a width delta of 0 makes it exactly as wide as the panel.
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, st::kTopBarHeight};
  UiImage& face = strip.AddComponent<UiImage>();
  face.color = st::kBar;

  // Left edge of the next free space. The back button covers 30 to 130 and moves it on to 160, so
  // the chip is centred at 240 without a back button and at 370 with one.
  float left = 30.0f;
  if (desc.back) {
    built.back = &st::MakeButton(strip, "BackButton",
                                 {.label = "<",
                                  .at = {left + 50.0f, 0.0f},
                                  .size = {100.0f, 84.0f},
                                  .kind = st::ButtonKind::Quiet,
                                  .anchor = {0.0f, 0.5f},
                                  .fontSize = 52.0f});
    built.back->AddListener(desc.back);
    left += 130.0f;
  }

  // The pilot: avatar and name, shown by a display-only profile.
  Button& chip = st::MakeButton(strip, "Profile",
                                {.at = {left + 210.0f, 0.0f},
                                 .size = {420.0f, 96.0f},
                                 .kind = st::ButtonKind::Quiet,
                                 .anchor = {0.0f, 0.5f}});
  built.profile = &chip;
  // Frame and avatar are not raycast targets, so that presses on the picture reach the chip's
  // button. The frame is 4 units larger than the avatar and shows as a rim of 2.
  st::Card(chip.GetEntity(), "AvatarFrame", {52.0f, 0.0f}, {84.0f, 84.0f}, st::kSecondary, {0.0f, 0.5f},
           42.0f)
      .raycastTarget = false;
  UiImage& avatar = st::Box(chip.GetEntity(), "Avatar", {52.0f, 0.0f}, {80.0f, 80.0f}, {0.0f, 0.5f})
                        .AddComponent<UiImage>();
  avatar.raycastTarget = false;
  Text& name = st::Label(chip.GetEntity(), "UserName", "Name", {250.0f, 12.0f}, {300.0f, 46.0f},
                         st::kBodySize, st::kText, TextAlign::MiddleLeft, true, {0.0f, 0.5f});
  st::Label(chip.GetEntity(), "Caption", "Pilot", {250.0f, -24.0f}, {300.0f, 32.0f}, st::kSmallSize - 4.0f,
            st::kTextMuted, TextAlign::MiddleLeft, false, {0.0f, 0.5f});
  SetProfile& profile = chip.GetEntity().AddComponent<SetProfile>();
  profile.GenderImage = avatar;
  profile.Male = menu_art::kMaleAvatar;
  profile.Female = menu_art::kFemaleAvatar;
  profile.UserNameText = name;

  if (desc.settingsButton) {
    // OpenSettingsFromTopBars finds this button by the child name "Settings"; under another name
    // the gear would silently open nothing. It starts 15 units after the chip, which ends at left
    // + 420.
    built.settings = &st::MakeButton(strip, "Settings",
                                     {.at = {left + 477.0f, 0.0f},
                                      .size = {84.0f, 84.0f},
                                      .kind = st::ButtonKind::Secondary,
                                      .anchor = {0.0f, 0.5f}});
    UiImage& gear =
        st::Box(built.settings->GetEntity(), "Icon", {0.0f, 0.0f}, {60.0f, 60.0f}).AddComponent<UiImage>();
    gear.raycastTarget = false;
    gear.sprite = menu_art::kSettingsIcon;
  }

  if (!desc.title.empty()) {
    st::Label(strip, "Title", desc.title, {0.0f, 0.0f}, {640.0f, 90.0f}, st::kSubheadingSize + 4.0f,
              st::kText, TextAlign::MiddleCenter, true);
  }

  // Currencies on the right.
  Entity& gold =
      st::Card(strip, "Gold", {-610.0f, 0.0f}, {250.0f, 76.0f}, st::kPanel, {1.0f, 0.5f}, 38.0f).GetEntity();
  st::Icon(gold, "Coin", st::IconKind::Gold, {38.0f, 0.0f}, 64.0f, {0.0f, 0.5f});
  Text& goldText = st::Label(gold, "CoinText", "0", {-20.0f, 0.0f}, {160.0f, 60.0f}, st::kBodySize, st::kGold,
                             TextAlign::MiddleRight, true, {1.0f, 0.5f});
  // With the pivot on its right edge, the text's offset of -20 places that edge and not its
  // centre. The 160 wide box then starts 70 units into the 250 wide card, just where the coin ends
  // (38 + 32), and longer amounts grow leftwards.
  goldText.GetEntity().GetComponent<UiRect>()->pivot = {1.0f, 0.5f};
  Entity& gems =
      st::Card(strip, "Diamonds", {-335.0f, 0.0f}, {250.0f, 76.0f}, st::kPanel, {1.0f, 0.5f}, 38.0f)
          .GetEntity();
  st::Icon(gems, "Gem", st::IconKind::Diamond, {38.0f, 0.0f}, 64.0f, {0.0f, 0.5f});
  Text& gemText = st::Label(gems, "DiamondText", "0", {-20.0f, 0.0f}, {160.0f, 60.0f}, st::kBodySize,
                            st::kDiamond, TextAlign::MiddleRight, true, {1.0f, 0.5f});
  gemText.GetEntity().GetComponent<UiRect>()->pivot = {1.0f, 0.5f};
  built.rank = &st::MakeButton(strip, "RankReward",
                               {.label = "RANK",
                                .at = {-95.0f, 0.0f},
                                .size = {150.0f, 76.0f},
                                .kind = st::ButtonKind::Secondary,
                                .anchor = {1.0f, 0.5f},
                                .fontSize = st::kSmallSize + 2.0f});

  TopBar& bar = strip.AddComponent<TopBar>();
  bar.CoinText = goldText;
  bar.DiamondText = gemText;
  bar.Profile = profile;
  built.bar = &bar;
  Ref<TopBar> ref(bar);
  // Without the profile button the chip still shows the pilot but gets no listener.
  if (desc.profileButton) {
    chip.AddListener([ref] {
      if (ref) ref->OpenSetProfile();
    });
  }
  built.rank->AddListener([ref] {
    if (ref) ref->OpenRankReward();
  });
  if (built.settings) {
    // This listener does not itself open the panel; the menu adds that as a further listener
    // through OpenSettingsFromTopBars.
    built.settings->AddListener([ref] {
      if (ref) ref->SettingsButton();
    });
  }
  return built;
}

}  // namespace sky
