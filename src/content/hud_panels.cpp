/*
 * Builds the panels that come up over the flight: objective, mission offer, pause, reward, result
 * and dialogue, plus an empty parent for the reward chest and a black overlay for fades. Every one
 * has its own canvas, which is left switched off, and its sort order decides what covers what,
 * from 20 up to 90 for the fade. BuildHudPanels runs the Build functions and returns a HudPanels
 * with pointers to the canvases, texts and buttons. No button is given an action here: other code
 * fills in the texts, attaches the actions and switches a panel on.
 */
#include <optional>
#include <string>

#include "content/hud.h"
#include "content/ui_style.h"
#include "fx/image_animation.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

using namespace ui_style;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// A switched-off full-screen panel with a shade over the flight and a card in the middle.
Entity& Panel(Scene& scene, const std::string& name, int sortOrder, glm::vec2 cardSize, Entity** card,
              bool shade = true) {
  // The caller gets two entities: the canvas as the return value, to show or hide the whole panel,
  // and the card through the pointer, to put content on. That pointer is written without a check,
  // so it must not be null.
  Entity& canvas = Canvas(scene, name, sortOrder);
  if (shade) Shade(canvas);
  *card = &Card(canvas, "Card", {0, 0}, cardSize).GetEntity();
  // Callers add their content after this, under a canvas that is already off, so a half-built
  // panel is never shown.
  canvas.SetActive(false);
  return canvas;
}

Button& PanelButton(Entity& parent, const std::string& name, const std::string& label, glm::vec2 at,
                    ButtonKind kind = ButtonKind::Primary, glm::vec2 size = {300.0f, 96.0f}) {
  return MakeButton(parent, name, {.label = label, .at = at, .size = size, .kind = kind});
}

void BuildObjective(Scene& scene, HudPanels& panels) {
  Entity* card = nullptr;
  panels.objective = &Panel(scene, "ObjectivePanel", 20, {1100.0f, 560.0f}, &card);
  Label(*card, "Title", "OBJECTIVE", {0, 200}, {900, 80}, kHeadingSize, kAccent, TextAlign::MiddleCenter,
        true);
  panels.objectiveText = &Label(*card, "ObjectiveText", "", {0, 30}, {960, 220}, kSubheadingSize);
  panels.objectiveContinue = &PanelButton(*card, "Continue", "CONTINUE", {0, -190});
}

void BuildMission(Scene& scene, HudPanels& panels) {
  Entity* card = nullptr;
  // No shade: the offer comes up in flight and the pilot keeps flying while it shows.
  panels.mission = &Panel(scene, "MissionPanel", 20, {1000.0f, 420.0f}, &card, false);
  // Raised so that the middle of the view stays clear: the card is 420 high and centred at 220, so
  // it covers 10 to 430 above the centre.
  card->GetComponent<UiRect>()->anchoredPosition = {0.0f, 220.0f};
  panels.missionTitle =
      &Label(*card, "Title", "", {0, 140}, {900, 80}, kHeadingSize, kAccent, TextAlign::MiddleCenter, true);
  panels.missionText = &Label(*card, "Text", "", {0, 20}, {900, 140}, kBodySize);
  panels.missionStart =
      &PanelButton(*card, "Start", "START MISSION", {0, -140}, ButtonKind::Primary, {380.0f, 96.0f});
}

void BuildPause(Scene& scene, HudPanels& panels) {
  Entity* card = nullptr;
  panels.pause = &Panel(scene, "PausePanel", 30, {700.0f, 640.0f}, &card);
  Label(*card, "Title", "PAUSED", {0, 230}, {600, 90}, kHeadingSize, kText, TextAlign::MiddleCenter, true);
  // The three buttons are 100 high and 130 apart, which leaves gaps of 30.
  panels.resume = &PanelButton(*card, "Resume", "RESUME", {0, 80}, ButtonKind::Primary, {420.0f, 100.0f});
  panels.pauseRestart =
      &PanelButton(*card, "Restart", "RESTART", {0, -50}, ButtonKind::Secondary, {420.0f, 100.0f});
  panels.pauseHome = &PanelButton(*card, "Home", "MAIN MENU", {0, -180}, ButtonKind::Quiet, {420.0f, 100.0f});
}

void BuildReward(Scene& scene, HudPanels& panels) {
  Entity* card = nullptr;
  panels.reward = &Panel(scene, "RewardPanel", 40, {1000.0f, 560.0f}, &card);
  Label(*card, "Title", "BONUS PRIZE", {0, 200}, {900, 90}, kHeadingSize, kGold, TextAlign::MiddleCenter,
        true);
  Label(*card, "Text", "Watch a short ad to open a reward chest", {0, 100}, {900, 70}, kBodySize);
  // A radius of half the side turns the card into a disc, with the count as its child in the
  // middle.
  UiImage& ring = Card(*card, "Timer", {0, -20}, {170, 170}, kPanelRaised, kCentre, 85.0f);
  // The "3" is just the first text shown; nothing here counts it down.
  panels.rewardTimer = &Label(ring.GetEntity(), "Text", "3", {0, 0}, {150, 150}, kHeadingSize, kText,
                              TextAlign::MiddleCenter, true);
  panels.rewardDecline = &PanelButton(*card, "NoThanks", "NO THANKS", {0, -200}, ButtonKind::Quiet);
}

Text& ResultRow(Entity& parent, const std::string& name, const std::string& caption, float y,
                glm::vec4 colour, Entity** labelOut, std::optional<IconKind> icon = std::nullopt) {
  // The entity names come from one stem: "Gold" gives "GoldLabel" and "GoldText". The caption
  // covers -330 to -30 and the value 10 to 330, so 40 units stay free between them.
  Text& label = Label(parent, name + "Label", caption, {-180, y}, {300, 60}, kBodySize, kTextMuted,
                      TextAlign::MiddleLeft);
  // On the caption, so it shows and hides with it.
  if (icon) Icon(label.GetEntity(), "Icon", *icon, {-190, 0}, 62.0f);
  Text& value = Label(parent, name + "Text", "0", {170, y}, {320, 60}, kSubheadingSize, colour,
                      TextAlign::MiddleRight, true);
  // Passing labelOut does two things: it hands back the caption and starts the row hidden. Whoever
  // reveals such a row must switch on both the caption and the returned value, since they are
  // siblings. TIME passes null and so is visible from the start.
  if (labelOut) {
    *labelOut = &label.GetEntity();
    label.GetEntity().SetActive(false);
    value.GetEntity().SetActive(false);
  }
  return value;
}

void BuildResult(Scene& scene, HudPanels& panels) {
  // Does the work of Panel by hand, because resultBackground needs the card's UiImage and Panel
  // hands back just its entity.
  Entity& canvas = Canvas(scene, "ResultPanel", 50);
  Shade(canvas);
  UiImage& background = Card(canvas, "Background", {0, 0}, {1200.0f, 900.0f});
  panels.result = &canvas;
  panels.resultBackground = &background;
  Entity& card = background.GetEntity();
  panels.resultTitle =
      &Label(card, "Title", "", {0, 395}, {1000, 90}, kHeadingSize, kText, TextAlign::MiddleCenter, true);
  panels.resultReason =
      &Label(card, "Reason", "", {0, 330}, {1000, 48}, kBodySize, kTextMuted, TextAlign::MiddleCenter);
  // The stars' row slides in from the left as the result comes up.
  Entity& row = Box(card, "StarsRow", {0, 0}, {1200, 900});
  // The row is as large as the card and holds all the stars, so moving this one rect slides them
  // together and the star positions can be read as card positions.
  ImageAnimation& slide = row.AddComponent<ImageAnimation>();
  slide.imageTransform = row.GetComponent<UiRect>();
  slide.animationDuration = 0.6f;
  // Places run from -260 to 260 in steps of 130, and stars of 110 leave gaps of 20.
  for (int i = 0; i < 5; ++i) {
    // An empty star marks each place; the scoring switches the earned ones on over it.
    const glm::vec2 at{-260.0f + 130.0f * i, 250.0f};
    Icon(row, "StarSlot" + std::to_string(i), IconKind::StarEmpty, at, 110.0f);
    UiImage& star = Icon(row, "Star" + std::to_string(i), IconKind::Star, at, 110.0f);
    star.GetEntity().SetActive(false);
    // Added from left to right, so the first three entries are the three leftmost stars.
    panels.stars.push_back(&star.GetEntity());
  }
  panels.timeText = &ResultRow(card, "Time", "TIME", 160, kText, nullptr);
  panels.bestText =
      &Label(card, "BestText", "", {400, 160}, {280, 48}, kSmallSize, kAccent, TextAlign::MiddleLeft, true);
  // The four rows stand 80 apart, from 160 down to -80. These three hand back their captions and
  // so start hidden.
  panels.goldText = &ResultRow(card, "Gold", "GOLD", 80, kGold, &panels.goldLabel, IconKind::Gold);
  panels.xpText = &ResultRow(card, "Xp", "XP", 0, kXp, &panels.xpLabel, IconKind::Xp);
  panels.wingsText = &ResultRow(card, "Wings", "WINGS", -80, kText, &panels.wingLabel, IconKind::Wings);
  // Sits at -195, between the last row at -80 and the buttons at -340.
  panels.totalText = &Label(card, "TotalText", "0", {0, -195}, {700, 80}, kHeadingSize, kAccent,
                            TextAlign::MiddleCenter, true);
  // On the total, so it shows and hides with it.
  Label(panels.totalText->GetEntity(), "Caption", "TOTAL REWARD", {0, 62}, {500, 44}, kSmallSize, kTextMuted,
        TextAlign::MiddleCenter, true);
  panels.totalText->GetEntity().SetActive(false);

  // The win and lose rows take the same place and both start off, so show one and keep the other
  // hidden. Four buttons of 260 stand 270 apart, leaving gaps of 10.
  Entity& win = Box(card, "WinButtons", {0, -340}, {1140, 110});
  panels.next = &PanelButton(win, "Next", "NEXT", {405, 0}, ButtonKind::Primary, {260, 96});
  panels.doubleReward =
      &PanelButton(win, "DoubleReward", "2X REWARD", {135, 0}, ButtonKind::Secondary, {260, 96});
  panels.winRestart = &PanelButton(win, "Restart", "REPLAY", {-135, 0}, ButtonKind::Quiet, {260, 96});
  panels.winHome = &PanelButton(win, "Home", "MENU", {-405, 0}, ButtonKind::Quiet, {260, 96});
  // Beside the total, clear of the value column and of both rows of buttons.
  panels.winWatch = &PanelButton(win, "Watch", "WATCH FLIGHT", {455, 145}, ButtonKind::Secondary, {230, 100});
  win.SetActive(false);
  panels.winButtons = &win;

  Entity& lose = Box(card, "LoseButtons", {0, -340}, {1140, 110});
  panels.revive = &PanelButton(lose, "Revive", "REVIVE", {405, 0}, ButtonKind::Primary, {260, 96});
  panels.skip = &PanelButton(lose, "Skip", "SKIP LEVEL", {135, 0}, ButtonKind::Secondary, {260, 96});
  panels.loseRestart = &PanelButton(lose, "Restart", "REPLAY", {-135, 0}, ButtonKind::Quiet, {260, 96});
  panels.loseHome = &PanelButton(lose, "Home", "MENU", {-405, 0}, ButtonKind::Quiet, {260, 96});
  // An offset of 145 within a box at -340 comes to -195 on the card, level with the total. As a
  // child of the row it appears only with the lose buttons.
  panels.loseWatch =
      &PanelButton(lose, "Watch", "WATCH FLIGHT", {455, 145}, ButtonKind::Secondary, {230, 100});
  lose.SetActive(false);
  panels.loseButtons = &lose;
  canvas.SetActive(false);
}

void BuildDialogue(Scene& scene, HudPanels& panels) {
  Entity& canvas = Canvas(scene, "DialogueBox", 25);
  // Stands on the bottom edge with no shade, so the view above stays clear: centred at 170 and 260
  // high, it covers 40 to 300.
  UiImage& card = Card(canvas, "Card", {0.0f, 170.0f}, {1500.0f, 260.0f}, kPanel, {0.5f, 0.0f});
  // Neither the speaker nor the text is kept in panels, so code that fills them has to find them
  // under the dialogue canvas; keep their names and places in the tree steady.
  Label(card.GetEntity(), "Speaker", "", {-560, 80}, {300, 60}, kBodySize, kAccent, TextAlign::MiddleLeft,
        true);
  Label(card.GetEntity(), "Text", "", {-80, -10}, {1240, 140}, kBodySize, kText, TextAlign::UpperLeft);
  panels.dialogueNext =
      &PanelButton(card.GetEntity(), "Next", "NEXT", {600, -70}, ButtonKind::Primary, {220, 80});
  panels.dialogueSkip =
      &PanelButton(card.GetEntity(), "Skip", "SKIP", {600, 60}, ButtonKind::Quiet, {220, 70});
  canvas.SetActive(false);
  panels.dialogue = &canvas;
}

}  // namespace

HudPanels BuildHudPanels(Scene& scene) {
  HudPanels panels;
  BuildObjective(scene, panels);
  BuildMission(scene, panels);
  BuildPause(scene, panels);
  BuildReward(scene, panels);
  BuildResult(scene, panels);
  BuildDialogue(scene, panels);
  // Left empty, as a place to put the chest; at 60 it comes in front of the result panel at 50.
  Entity& chest = Canvas(scene, "ChestRewardParent", 60);
  chest.SetActive(false);
  panels.chestParent = &chest;
  // The highest order here, so the fade covers every other panel.
  Entity& fade = Canvas(scene, "FadeOverlay", 90);
  UiImage& black = Fill(fade, "Black").AddComponent<UiImage>();
  // Fully opaque from the start: switching the canvas on gives a black screen at once unless the
  // alpha is lowered first.
  black.color = {0.0f, 0.0f, 0.0f, 1.0f};
  // Lets touches through to whatever lies beneath, even while the screen is black.
  black.raycastTarget = false;
  fade.SetActive(false);
  panels.fade = &fade;
  return panels;
}

}  // namespace sky
