/*
 * Builds the main menu's canvases, from the title and mode choice to the level list, airfield
 * choice, quit dialog, loading screens and overlays. Each panel builder makes a canvas, fills it
 * with widgets, switches it off and hands it back, so nothing shows until something else activates
 * it. The panels hold no links to one another: a press goes through a listener to MainMenuManager,
 * which carries on from there. The mode cards and the level list's heading read one shared table,
 * and the level tiles come from a separate prefab sized to match the list's grid. Text, bars and
 * images that change later are handed as references to components placed on the panels.
 */
#include "content/menu_screens.h"

#include "camera/slide_panel.h"
#include "content/menu_profile.h"
#include "content/menu_top_bar.h"
#include "content/ui_style.h"
#include "content/world_maps.h"
#include "core/game_constants.h"
#include "core/loading_screen.h"
#include "fx/activate_deactivate.h"
#include "fx/fill_bar_controller.h"
#include "fx/image_animation.h"
#include "menu/comingsoon_panel.h"
#include "menu/level_tile.h"
#include "menu/side_bar.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/scene/entity.h"
#include "platform/ui/layout_group.h"

namespace sky {

namespace st = ui_style;

namespace {

using MenuCall = void (MainMenuManager::*)();

// A button listener that calls the manager while it exists.
std::function<void()> Call(Ref<MainMenuManager> menu, MenuCall call) {
  // The reference is captured by value and tested on each press, not when the button is built, so
  // a button that outlives the manager does nothing instead of calling through a dead pointer.
  return [menu, call] {
    if (menu) (menu.Get()->*call)();
  };
}

// Only the quit dialog asks for Shade. The title, the banner and the chest overlay call st::Canvas
// directly because they want neither.
enum class Behind { Backdrop, Shade };

// Screens get the night backdrop; dialogs a dim that fades in over what they open on.
Entity& Panel(Scene& scene, const std::string& name, int sortOrder = menu_layers::kPanels,
              Behind behind = Behind::Backdrop) {
  Entity& panel = st::Canvas(scene, name, sortOrder);
  if (behind == Behind::Backdrop) {
    st::Backdrop(panel);
  } else {
    st::Shade(panel);
  }
  // The canvas is still active here; each caller switches it off itself once its children are in
  // place.
  return panel;
}

// Slides `widget` in from the left the first time its panel shows.
void SlideIn(Entity& widget, float seconds) {
  // The resting place is read from the widget's position at this moment, so the widget needs its
  // UiRect and its final position before the call. The title, placed at (-500, 250), ends its
  // slide there; moving it afterwards would leave the old target in force.
  ImageAnimation& slide = widget.AddComponent<ImageAnimation>();
  slide.imageTransform = widget.GetComponent<UiRect>();
  slide.targetPosition = slide.imageTransform->anchoredPosition;
  slide.animationDuration = seconds;
}

// A short note at the bottom of the screen that a button shows for a few seconds.
ActivateDeactivate& Toast(Entity& panel, const std::string& name, const std::string& text) {
  // The note starts switched off, so the component that shows it is put on the panel, not on the
  // note. With activateAtStart false, the note waits for startByCall instead of appearing with the
  // panel.
  UiImage& note = st::Card(panel, name, {0.0f, 150.0f}, {900.0f, 96.0f}, st::kPanelRaised, {0.5f, 0.0f});
  note.raycastTarget = false;
  st::Label(note.GetEntity(), "Text", text, {0.0f, 0.0f}, {860.0f, 70.0f}, st::kBodySize, st::kText);
  note.GetEntity().SetActive(false);
  ActivateDeactivate& show = panel.AddComponent<ActivateDeactivate>();
  show.Objects = {note.GetEntity()};
  show.activateAtStart = false;
  show.delayBetween = 2.5f;
  return show;
}

// The slide-in side menu of the title screen: closed it shows only its toggle at the right edge.
// It opens over the aircraft's side of the screen, clear of the title's buttons (it starts open
// and slides shut as the title appears).
void BuildSideBar(Entity& panel, Ref<MainMenuManager> menu) {
  // x is measured from the right edge of the screen to the bar's centre. Closed, the centre is at
  // 220, half the width, so the bar lies just outside; open, it is at -250, which leaves a 30 unit
  // margin. Both values follow kWidth, so the width can change without touching them.
  constexpr float kWidth = 440.0f;
  constexpr float kOpenX = -(kWidth * 0.5f + 30.0f);
  constexpr float kClosedX = kWidth * 0.5f;
  UiImage& bar = st::Card(panel, "SideBar", {kClosedX, -20.0f}, {kWidth, 700.0f}, st::kPanel, {1.0f, 0.5f});
  Entity& entity = bar.GetEntity();
  st::Label(entity, "Heading", "More", {0.0f, 300.0f}, {360.0f, 60.0f}, st::kSubheadingSize, st::kText,
            TextAlign::MiddleCenter, true);
  struct Item {
    const char* name;
    const char* label;
    MenuCall call;
  };
  // Each row pairs a button with the manager method it calls. Buttons start at y 190 and step down
  // by 96, so the sixth sits at -290 with its lower edge at -330, inside the bar's -350. A seventh
  // would fall outside unless the bar grows or the step shrinks.
  const Item items[] = {
      {"RateUs", "Rate us", &MainMenuManager::RateUs},
      {"MoreApps", "More games", &MainMenuManager::MoreApps},
      {"PrivacyPolicy", "Privacy policy", &MainMenuManager::PrivacyPolicy},
      {"Achievements", "Achievements", &MainMenuManager::ButtonClickAchievements},
      {"DailyMissions", "Daily missions", &MainMenuManager::ButtonClickDailyMissions},
      {"RankReward", "Rank reward", &MainMenuManager::OpenRankedReward},
  };
  // The toast is a child of the panel rather than of the bar, so it stays at the bottom of the
  // screen while the bar slides.
  Ref<ActivateDeactivate> soon = Toast(panel, "LaterToast", "This arrives in a later update");
  float y = 190.0f;
  for (const Item& item : items) {
    Button& button = st::MakeButton(entity, item.name,
                                    {.label = item.label,
                                     .at = {0.0f, y},
                                     .size = {380.0f, 80.0f},
                                     .kind = st::ButtonKind::Quiet,
                                     .fontSize = st::kSmallSize + 4.0f});
    button.AddListener(Call(menu, item.call));
    // The one that opens nothing yet says so instead of doing nothing.
    if (item.call == &MainMenuManager::ButtonClickDailyMissions) {
      // This listener is added beside the one from Call, so a press still reaches the manager as
      // well as showing the note.
      button.AddListener([soon] {
        if (soon) soon.Get()->startByCall();
      });
    }
    y -= 96.0f;
  }
  // Anchored to the bar's left edge and centred 56 units outside it, the 92 wide toggle covers the
  // strip from 102 to 10 units left of the bar. That is why it remains on screen when the bar
  // itself is beyond the edge.
  Button& toggle = st::MakeButton(entity, "Toggle",
                                  {.at = {-56.0f, 0.0f},
                                   .size = {92.0f, 92.0f},
                                   .kind = st::ButtonKind::Secondary,
                                   .anchor = {0.0f, 0.5f}});
  UiImage& icon = st::Box(toggle.GetEntity(), "Icon", {0.0f, 0.0f}, {60.0f, 60.0f}).AddComponent<UiImage>();
  icon.raycastTarget = false;
  icon.sprite = menu_art::kMenuIcon;

  Animator& animator = entity.AddComponent<Animator>();
  // Builds a state with one eased curve over the anchored x position. Opening runs from 220 to
  // -250 and closing runs back, both in 0.35 seconds; the state's length and the curve's end time
  // must stay equal, or the slide would be cut short or followed by a pause.
  auto slide = [](const char* name, float from, float to) {
    AnimatorState state;
    state.name = name;
    state.length = 0.35f;
    AnimatorTrack track;
    track.property = AnimatorTrack::Property::AnchoredPosition;
    track.x = Curve::EaseInOut(0.0f, from, 0.35f, to);
    state.tracks.push_back(track);
    return state;
  };
  animator.states = {slide("SideBarClose", kOpenX, kClosedX), slide("SideBarOpen", kClosedX, kOpenX)};
  // The closing state is the default and its curve begins at kOpenX, which is what makes the bar
  // start open although the card was placed at kClosedX.
  animator.defaultState = "SideBarClose";
  // Unscaled time keeps the bar moving even when the game's time scale is zero.
  animator.useUnscaledTime = true;
  SideBar& side = entity.AddComponent<SideBar>();
  // Despite its name, OpenCloseButton takes the toggle's icon image, whose two pictures are given
  // next. The press itself arrives through the listener below.
  side.OpenCloseButton = icon;
  side.OpenImg = menu_art::kMenuIcon;
  side.CloseImg = menu_art::kCloseIcon;
  Ref<SideBar> ref(side);
  toggle.AddListener([ref] {
    if (ref) ref->OpenOrClose();
  });
}

// Used both for the tile prefab's own rectangle and for the grid's cell size, so the two cannot
// drift apart.
constexpr glm::vec2 kTileSize{300.0f, 340.0f};
constexpr int kMostStars = 5;

// `mode` is the number handed to ModeSelectionToLevelSelection and later compared with
// GameConstants::GetModeSelected, so it must agree with the mode numbers used there. `name`
// becomes the button entity's name, while `title` and `line` are what the player reads.
struct ModeCard {
  const char* name;
  const char* title;
  const char* line;
  int mode;
};

// The mode panel lays out exactly the first six entries, so a shorter table would be read past its
// end and a seventh card would not appear. Entry 0 also supplies the level list's initial title
// and its fallback heading.
constexpr ModeCard kModeCards[] = {
    {"Learner", "Learner course", "Numbered lessons, from take-off to landing", 0},
    {"PickAndDrop", "Passengers", "Pick up travellers and fly them to their stop", 1},
    {"AirDrop", "Air drop", "Drop supplies over the marked zones", 2},
    {"Rescue", "Rescue", "Reach people in trouble and bring them home", 3},
    {"Racing", "Racing", "Beat rival pilots through the gates", 4},
    {"Bonus", "Bonus flight", "Extra flights for extra gold", 5},
};

// Every mode card leads through the same level list: its heading names the mode it was opened
// for, and in a mission mode says that the hangar comes next.
class LevelListHeading : public Component {
public:
  Ref<Text> title;
  Ref<Text> hint;

  void OnEnable() override { Refresh(); }
  // A covered panel keeps running: the texts change while the fake loading hides the list.
  void OnFrame() override { Refresh(); }

private:
  // Runs every frame but returns at once unless the selected mode has changed. The title is looked
  // up by the card's mode number, not its place in the table: mode 4 gives "Racing" and the hangar
  // hint. A number that matches no card keeps the first card's title, yet still gets the hangar
  // hint because only mode 0 counts as lessons.
  void Refresh() {
    const int mode = GameConstants::GetModeSelected();
    if (mode == shown_) return;
    shown_ = mode;
    const char* name = kModeCards[0].title;
    for (const ModeCard& card : kModeCards) {
      if (card.mode == mode) name = card.title;
    }
    if (title) title->text = name;
    if (hint)
      hint->text = mode == 0 ? "Fly the lessons in order: each one opens the next"
                             : "Pick a level, then your aircraft in the hangar";
  }

  int shown_ = -2;  // no mode: the first frame writes the texts
};

}  // namespace

Entity& BuildTitlePanel(Scene& scene, Ref<MainMenuManager> menu) {
  // No backdrop: the pilot's aircraft stands in the 3D set on the right; a dark column on the
  // left keeps the title and the buttons readable over the sky.
  Entity& panel = st::Canvas(scene, "MainmenuPanel", menu_layers::kPanels);
  Entity& column = scene.CreateEntity("Column", &panel);
  UiRect& columnRect = column.AddComponent<UiRect>();
  // Anchors from 0 to 0.42 with a zero sizeDelta make the column fill the left 42% of the canvas
  // at any screen size. The drag area starts at the same 0.42, so the split has to be changed in
  // both places.
  columnRect.anchorMin = {0.0f, 0.0f};
  columnRect.anchorMax = {0.42f, 1.0f};
  columnRect.sizeDelta = {0.0f, 0.0f};
  UiImage& columnFace = column.AddComponent<UiImage>();
  columnFace.color = {st::kBackdrop.r, st::kBackdrop.g, st::kBackdrop.b, 0.78f};
  // The column is only a tint, so it must not catch presses.
  columnFace.raycastTarget = false;
  // A drag over the aircraft's side turns the title's orbit camera; the column steps aside meanwhile.
  Entity& dragArea = scene.CreateEntity("DragArea", &panel);
  UiRect& dragRect = dragArea.AddComponent<UiRect>();
  dragRect.anchorMin = {0.42f, 0.0f};
  dragRect.anchorMax = {1.0f, 1.0f};
  dragRect.sizeDelta = {0.0f, 0.0f};
  dragArea.AddComponent<SlidePanel>().HideCanvas = &column;
  BuildTopBar(panel, {});
  constexpr float kX = -500.0f;
  Text& title = st::Label(panel, "Title", "SKYFARER", {kX, 250.0f}, {860.0f, 170.0f}, st::kTitleSize,
                          st::kText, TextAlign::MiddleCenter, true);
  SlideIn(title.GetEntity(), 0.8f);
  st::Label(panel, "Subtitle", "Arcade flight over open skies", {kX, 140.0f}, {860.0f, 60.0f},
            st::kSubheadingSize, st::kAccent);
  Button& play =
      st::MakeButton(panel, "PlayButton",
                     {.label = "PLAY", .at = {kX, -20.0f}, .size = {560.0f, 130.0f}, .fontSize = 60.0f});
  // One press of PLAY makes two calls on the manager, registered in this order: CareerMode, then
  // the change to the mode selection.
  play.AddListener(Call(menu, &MainMenuManager::CareerMode));
  play.AddListener(Call(menu, &MainMenuManager::MainMenuToModeSelection));
  st::MakeButton(panel, "FreeFlightButton",
                 {.label = "FREE FLIGHT",
                  .at = {kX, -175.0f},
                  .size = {560.0f, 104.0f},
                  .kind = st::ButtonKind::Secondary})
      .AddListener(Call(menu, &MainMenuManager::FreeFlightButton));
  // In the row of the reward shortcuts, above the ad banner's strip.
  st::MakeButton(panel, "QuitButton",
                 {.label = "QUIT",
                  .at = {-170.0f, 130.0f},
                  .size = {260.0f, 84.0f},
                  .kind = st::ButtonKind::Danger,
                  .anchor = {1.0f, 0.0f}})
      .AddListener(Call(menu, &MainMenuManager::OpenQuitPanel));
  // Says what the two buttons above lead to, and stays put: a blinking line reads as a warning.
  st::Label(panel, "Hint", "PLAY: lessons and missions", {kX, -270.0f}, {800.0f, 44.0f}, st::kSmallSize,
            st::kTextMuted);
  st::Label(panel, "Hint2", "FREE FLIGHT: pick an aircraft and roam", {kX, -315.0f}, {800.0f, 44.0f},
            st::kSmallSize, st::kTextMuted);
  BuildSideBar(panel, menu);
  panel.SetActive(false);
  return panel;
}

// Besides the panel, the caller gets the daily mission button through `dailyMission`. The scene's
// entity owns that button, so the pointer is for use and not for deletion.
Entity& BuildModeSelectionPanel(Scene& scene, Ref<MainMenuManager> menu, Button*& dailyMission) {
  Entity& panel = Panel(scene, "ModeSelectionPanel");
  BuildTopBar(panel, {.title = "Choose a mode", .back = Call(menu, &MainMenuManager::BackBtnPressed)});
  for (int i = 0; i < 6; ++i) {
    const ModeCard& card = kModeCards[i];
    // Three cards to a row: the remainder picks the column (x -570, 0 or 570) and the first three
    // take the upper row. Card 4 gives 4 % 3 = 1, so x is 0 and y is -120. With cards of 530 by
    // 250, the gaps are 40 units both ways.
    const glm::vec2 at{-570.0f + 570.0f * static_cast<float>(i % 3), i < 3 ? 170.0f : -120.0f};
    Button& button =
        st::MakeButton(panel, card.name, {.at = at, .size = {530.0f, 250.0f}, .kind = st::ButtonKind::Quiet});
    Entity& e = button.GetEntity();
    // The stripe is 12 units high and centred 6 below the card's top edge, so it sits flush with
    // it. The accent colour sets the lessons apart from the other modes.
    st::Card(e, "Stripe", {0.0f, -6.0f}, {530.0f, 12.0f}, card.mode == 0 ? st::kAccent : st::kSecondary,
             {0.5f, 1.0f}, 6.0f)
        .raycastTarget = false;
    st::Label(e, "Title", card.title, {0.0f, 40.0f}, {470.0f, 64.0f}, st::kSubheadingSize, st::kText,
              TextAlign::MiddleCenter, true);
    Text& line =
        st::Label(e, "Line", card.line, {0.0f, -50.0f}, {450.0f, 90.0f}, st::kSmallSize, st::kTextMuted);
    // A fixed size instead of best fit keeps the six descriptions equally large, whatever their
    // length.
    line.bestFit = false;
    line.fontSize = st::kSmallSize;
    const int mode = card.mode;
    button.AddListener([menu, mode] {
      if (menu) menu->ModeSelectionToLevelSelection(mode);
    });
  }
  st::MakeButton(panel, "FreeFlyingMode",
                 {.label = "FREE FLIGHT",
                  .at = {-290.0f, -390.0f},
                  .size = {520.0f, 104.0f},
                  .kind = st::ButtonKind::Secondary})
      .AddListener(Call(menu, &MainMenuManager::FreeFlyingMode));
  Button& daily = st::MakeButton(
      panel, "DailyMission", {.label = "DAILY MISSION", .at = {290.0f, -390.0f}, .size = {520.0f, 104.0f}});
  daily.AddListener(Call(menu, &MainMenuManager::StartDailyMission));
  // The button starts out unpressable; it stays so until the holder of the returned pointer
  // enables it.
  daily.interactable = false;
  dailyMission = &daily;
  panel.SetActive(false);
  return panel;
}

UiMaterial ShinyTileMaterial() {
  UiMaterial shine;
  shine.tint = {1.0f, 0.80f, 0.36f, 1.0f};
  return shine;
}

// Returns a factory, not a tile: each call of the lambda builds a new tile with its own widgets
// and references. It captures nothing, so it can be kept and called long after this function has
// returned.
Prefab LevelTilePrefab() {
  return [](Scene& scene) -> Entity& {
    Entity& tile = scene.CreateEntity("LevelTile");
    tile.AddComponent<UiRect>().sizeDelta = kTileSize;
    UiImage& face = tile.AddComponent<UiImage>();
    face.color = st::kPanelRaised;
    face.cornerRadius = st::kCorner;
    tile.AddComponent<Button>();
    UiImage& picture = st::Card(tile, "LevelBg", {0.0f, -18.0f}, {264.0f, 196.0f}, {0.80f, 0.88f, 1.0f, 1.0f},
                                {0.5f, 1.0f}, 14.0f);
    // With the pivot on the top edge, the -18 offset is the distance from the tile's top to the
    // picture's top. The picture then spans 18 to 214 of the tile's 340 units, leaving the lower
    // part for the stars and the gold.
    picture.GetEntity().GetComponent<UiRect>()->pivot = {0.5f, 1.0f};
    picture.raycastTarget = false;
    // A corner radius of 68, half the 136 unit side, turns the square card into a disc.
    UiImage& badge = st::Card(picture.GetEntity(), "LevelNumberSprite", {0.0f, 0.0f}, {136.0f, 136.0f},
                              st::kBackdrop, {0.5f, 0.5f}, 68.0f);
    badge.raycastTarget = false;
    // Swells the badge from its normal size to 1.12 and back. Starting from a fixed scale of 1
    // rather than the current one keeps a restarted pulse from growing out of a half-swollen
    // badge.
    Tween& pulse = badge.GetEntity().AddComponent<Tween>();
    pulse.property = TweenProperty::LocalScale;
    pulse.from = glm::vec3(1.0f);
    pulse.fromCurrent = false;
    pulse.to = glm::vec3(1.12f, 1.12f, 1.0f);
    pulse.settings = {.duration = 0.7f,
                      .ease = Ease::InOutSine,
                      .loops = -1,
                      .loopType = TweenLoop::Yoyo,
                      .ignoreTimeScale = true};
    Text& number = st::Label(badge.GetEntity(), "Number", "1", {0.0f, 0.0f}, {136.0f, 110.0f}, 80.0f,
                             st::kText, TextAlign::MiddleCenter, true);
    // The best flight's stars, out of the five a finish can earn.
    Entity& starRow = st::Box(tile, "Stars", {0.0f, 94.0f}, {264.0f, 44.0f}, {0.5f, 0.0f});
    std::vector<Ref<Entity>> stars;
    for (int i = 0; i < kMostStars; ++i) {
      // Centres the row on the middle star: with five stars the offsets are (i - 2) * 50, so x
      // runs -100, -50, 0, 50, 100. Each place gets an empty star and then a filled one at the
      // same spot, and only the filled ones are collected, so hiding one uncovers the outline
      // beneath.
      const glm::vec2 at{(static_cast<float>(i) - (kMostStars - 1) * 0.5f) * 50.0f, 0.0f};
      st::Icon(starRow, "Empty" + std::to_string(i), st::IconKind::StarEmpty, at, 44.0f);
      stars.emplace_back(
          st::Icon(starRow, "Star" + std::to_string(i), st::IconKind::Star, at, 44.0f).GetEntity());
    }
    UiImage& next =
        st::Card(tile, "NextMark", {-16.0f, -10.0f}, {120.0f, 46.0f}, st::kAccent, {1.0f, 1.0f}, 23.0f);
    // The pivot moves to the top right corner, so the offset reads as an inset of 16 units from
    // the right edge and 10 from the top.
    next.GetEntity().GetComponent<UiRect>()->pivot = {1.0f, 1.0f};
    next.raycastTarget = false;
    st::Label(next.GetEntity(), "Text", "NEXT", {0.0f, 0.0f}, {110.0f, 40.0f}, st::kSmallSize,
              st::kAccentText, TextAlign::MiddleCenter, true);
    // The best finishing time, on the foot of the picture.
    UiImage& best = st::Card(picture.GetEntity(), "BestTime", {0.0f, 10.0f}, {190.0f, 40.0f},
                             {st::kBackdrop.r, st::kBackdrop.g, st::kBackdrop.b, 0.82f}, {0.5f, 0.0f}, 20.0f);
    best.raycastTarget = false;
    Text& bestText = st::Label(best.GetEntity(), "Text", "", {0.0f, 0.0f}, {180.0f, 36.0f}, st::kSmallSize,
                               st::kText, TextAlign::MiddleCenter, true);
    // Hidden while its text is empty, so a tile with no recorded time does not show a blank plate.
    best.GetEntity().SetActive(false);
    st::Icon(tile, "Coin", st::IconKind::Gold, {-62.0f, 44.0f}, 54.0f, {0.5f, 0.0f});
    Text& gold = st::Label(tile, "CoinText", "0", {42.0f, 44.0f}, {150.0f, 50.0f}, st::kBodySize, st::kGold,
                           TextAlign::MiddleLeft, true, {0.5f, 0.0f});
    // Added after the tile's other parts so that it dims all of them. It ignores presses, so the
    // shade alone does not block a locked tile: the press still goes to the button underneath.
    UiImage& shade = st::Fill(tile, "Lock").AddComponent<UiImage>();
    shade.color = {0.02f, 0.03f, 0.06f, 0.62f};
    shade.cornerRadius = st::kCorner;
    shade.raycastTarget = false;
    st::Icon(shade.GetEntity(), "Padlock", st::IconKind::Lock, {-44.0f, -46.0f}, 76.0f, {1.0f, 1.0f});

    LevelTile& level = tile.AddComponent<LevelTile>();
    level.LevelBg = picture;
    level.CoinText = gold;
    level.LevelNumberSprite = badge;
    level.NumberText = number;
    level.LockImage = shade.GetEntity();
    level.StarRow = starRow;
    level.Stars = stars;
    level.NextMark = next.GetEntity();
    level.BestTimeMark = best.GetEntity();
    level.BestTimeText = bestText;
    Ref<LevelTile> ref(level);
    tile.GetComponent<Button>()->AddListener([ref] {
      if (ref) ref->SelectLevel();
    });
    // The tile is handed back switched off, which leaves time to fill it in before it shows;
    // whoever creates one has to activate it.
    tile.SetActive(false);
    return tile;
  };
}

// Builds the list without any tiles. The caller receives the grid entity to put them under and the
// scroll view that moves it, along with the panel.
LevelListPanel BuildLevelListPanel(Scene& scene, Ref<MainMenuManager> menu) {
  LevelListPanel built;
  Entity& panel = Panel(scene, "LevelSelectionPanel");
  built.panel = &panel;
  BuildTopBar(panel, {.title = kModeCards[0].title, .back = Call(menu, &MainMenuManager::BackBtnPressed)});
  Text& hint = st::Label(panel, "Hint", "", {0.0f, 335.0f}, {1400.0f, 50.0f}, st::kBodySize, st::kTextMuted);
  LevelListHeading& heading = panel.AddComponent<LevelListHeading>();
  // Depends on BuildTopBar having already created a "TopBar" child with a "Title" text, so it must
  // come after that call, and renaming either entity there means changing this path too.
  heading.title = panel.FindChild("TopBar/Title")->GetComponent<Text>();
  heading.hint = hint;
  // Five tiles a row: ten lessons fit on the screen, more scroll up. The list ends above the
  // banner's strip so no tile hides under it.
  Entity& view = st::Box(panel, "Scroll", {0.0f, -120.0f + st::kAdBannerHeight * 0.5f},
                         {1760.0f, 780.0f - st::kAdBannerHeight});
  // The view is shortened by the banner's height and raised by half of it, which keeps its top
  // edge at -120 + 390 = 270 and moves only the bottom edge up.
  ScrollView& scroll = view.AddComponent<ScrollView>();
  scroll.horizontal = false;
  scroll.vertical = true;
  // Despite its name, this entity is the scrolled content that holds the tiles, not a scrollbar.
  Entity& tiles = scene.CreateEntity("LearnerLevelLevelSelectionScrollbar", &view);
  UiRect& content = tiles.AddComponent<UiRect>();
  // Anchor and pivot both lie at the top centre, so when the content's height changes it grows
  // downwards and the first row stays where it was.
  content.anchorMin = content.anchorMax = {0.5f, 1.0f};
  content.pivot = {0.5f, 1.0f};
  content.sizeDelta = {1700.0f, 780.0f};
  GridLayoutGroup& grid = tiles.AddComponent<GridLayoutGroup>();
  // Five 300 wide cells with four gaps of 36 take 1644 of the 1700 unit width, so a wider tile or
  // a sixth column needs a wider content. Two rows take 2 * 340 + 30 = 710 before padding.
  grid.cellSize = kTileSize;
  grid.spacing = {36.0f, 30.0f};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 5;
  grid.padding = {20.0f, 20.0f, 10.0f, 10.0f};
  grid.childAlignment = TextAlign::UpperCenter;
  // The content's size follows the tiles it holds, so the scroll range matches the number of rows
  // rather than the initial 780.
  grid.resizeToFit = true;
  scroll.content = content;
  built.tiles = &tiles;
  built.scroll = &scroll;
  panel.SetActive(false);
  return built;
}

Entity& BuildFreeFlightPanel(Scene& scene, Ref<MainMenuManager> menu, const std::vector<std::string>& areas) {
  Entity& panel = Panel(scene, "FreeFlyingLevelSelectionPanel");
  BuildTopBar(panel, {.title = "Free flight", .back = Call(menu, &MainMenuManager::BackBtnPressed)});
  st::Label(panel, "Hint", "Pick an airfield to take off from", {0.0f, 300.0f}, {1400.0f, 60.0f},
            st::kSubheadingSize, st::kText);
  const int count = static_cast<int>(areas.size());
  const float spacing = 560.0f;
  for (int i = 0; i < count; ++i) {
    // Spreads the cards evenly around the centre: three areas give x -560, 0 and 560, two give
    // -280 and 280, and a single one sits at 0. An empty list leaves just the top bar and the
    // hint. The cards do not wrap, so each further area widens the row by 560.
    const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * spacing;
    Button& card =
        st::MakeButton(panel, "Area" + std::to_string(i),
                       {.at = {x, -10.0f}, .size = {500.0f, 320.0f}, .kind = st::ButtonKind::Quiet});
    Entity& e = card.GetEntity();
    // The airfield's surroundings, drawn from the world itself.
    UiImage& map =
        st::Card(e, "Map", {0.0f, 40.0f}, {440.0f, 170.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.5f}, 12.0f);
    // The same string picks the map and completes the "Runway" caption, so an entry must be a name
    // AirfieldMapSprite knows as well as one fit to read.
    map.sprite = AirfieldMapSprite(areas[i]);
    map.raycastTarget = false;
    st::Label(e, "Name", "Runway " + areas[i], {0.0f, -105.0f}, {440.0f, 70.0f}, st::kSubheadingSize,
              st::kText, TextAlign::MiddleCenter, true);
    // The manager gets the card's position in `areas`, not its name, so reordering that list
    // changes which number a given airfield sends.
    card.AddListener([menu, i] {
      if (menu) menu->FreeflyingLevelSelected(i);
    });
  }
  panel.SetActive(false);
  return panel;
}

// Uses the dialog layer and a shade, so the screen it was opened from remains visible behind it.
// QUIT and KEEP FLYING each make a single manager call, and nothing here closes the panel
// directly.
Entity& BuildQuitPanel(Scene& scene, Ref<MainMenuManager> menu) {
  Entity& panel = Panel(scene, "QuitPanel", menu_layers::kDialogs, Behind::Shade);
  Entity& dialog = st::Card(panel, "Dialog", {0.0f, 0.0f}, {980.0f, 480.0f}).GetEntity();
  st::Label(dialog, "Heading", "Leave Skyfarer?", {0.0f, 130.0f}, {860.0f, 90.0f}, st::kHeadingSize,
            st::kText, TextAlign::MiddleCenter, true);
  st::Label(dialog, "Line", "Your aircraft and progress are saved.", {0.0f, 40.0f}, {860.0f, 56.0f},
            st::kBodySize, st::kTextMuted);
  st::MakeButton(
      dialog, "YesButton",
      {.label = "QUIT", .at = {-210.0f, -120.0f}, .size = {360.0f, 104.0f}, .kind = st::ButtonKind::Danger})
      .AddListener(Call(menu, &MainMenuManager::QuitGame));
  st::MakeButton(dialog, "NoButton",
                 {.label = "KEEP FLYING",
                  .at = {210.0f, -120.0f},
                  .size = {360.0f, 104.0f},
                  .kind = st::ButtonKind::Secondary})
      .AddListener(Call(menu, &MainMenuManager::CloseQuitPanel));
  panel.SetActive(false);
  return panel;
}

Entity& BuildLoadingPanel(Scene& scene) {
  Entity& panel = Panel(scene, "LoadingPanel", menu_layers::kLoading);
  st::Label(panel, "Title", "SKYFARER", {0.0f, 160.0f}, {1200.0f, 140.0f}, st::kHeadingSize + 30.0f,
            st::kText, TextAlign::MiddleCenter, true);
  st::Label(panel, "Loading", "Loading flight...", {0.0f, 20.0f}, {900.0f, 60.0f}, st::kSubheadingSize,
            st::kAccent);
  UiImage& bar = st::FillBar(panel, "ProgressBar", {0.0f, -80.0f}, {960.0f, 44.0f}, st::kAccent);
  st::Label(panel, "Tip", "Tip: ease the throttle back before you touch down", {0.0f, -200.0f},
            {1300.0f, 50.0f}, st::kBodySize, st::kTextMuted);
  // The component sits on the panel and is given the bar to fill, so it becomes active together
  // with the loading screen.
  LoadingScreen& loading = panel.AddComponent<LoadingScreen>();
  loading.progressBar = bar;
  panel.SetActive(false);
  return panel;
}

// Keeps the title and bar at the same place and size as BuildLoadingPanel, so the two screens look
// alike. Here a FillBarController on the bar itself moves the fill, with no LoadingScreen
// involved.
Entity& BuildFakeLoadingOverlay(Scene& scene) {
  Entity& overlay = Panel(scene, "FakeLoading", menu_layers::kFakeLoading);
  st::Label(overlay, "Title", "SKYFARER", {0.0f, 160.0f}, {1200.0f, 140.0f}, st::kHeadingSize + 30.0f,
            st::kText, TextAlign::MiddleCenter, true);
  st::Label(overlay, "Line", "Getting the runway ready...", {0.0f, 20.0f}, {900.0f, 60.0f},
            st::kSubheadingSize, st::kAccent);
  UiImage& bar = st::FillBar(overlay, "FillBar", {0.0f, -80.0f}, {960.0f, 44.0f}, st::kAccent);
  FillBarController& fill = bar.GetEntity().AddComponent<FillBarController>();
  fill.fillImage = bar;
  overlay.SetActive(false);
  return overlay;
}

Entity& BuildComingSoonBanner(Scene& scene) {
  // A plain canvas without backdrop or shade leaves the screen below in view around the banner.
  Entity& overlay = st::Canvas(scene, "ComingSoonPanel", menu_layers::kBanner);
  // Low on the screen, where it covers no screen's title.
  constexpr glm::vec2 kRest{0.0f, -420.0f};
  UiImage& banner = st::Card(overlay, "Banner", kRest, {900.0f, 170.0f}, st::kAccent);
  st::Label(banner.GetEntity(), "Heading", "Coming soon", {0.0f, 22.0f}, {820.0f, 80.0f}, st::kHeadingSize,
            st::kAccentText, TextAlign::MiddleCenter, true);
  st::Label(banner.GetEntity(), "Line", "This arrives in a later update", {0.0f, -44.0f}, {820.0f, 44.0f},
            st::kSmallSize + 2.0f, st::kAccentText);
  // The component lives on the overlay but moves the banner's rectangle. kRest serves as both the
  // card's placement and the slide's target, so the two stay in step when the banner is moved.
  ComingsoonPanel& slide = overlay.AddComponent<ComingsoonPanel>();
  slide.imageTransform = banner.GetEntity().GetComponent<UiRect>();
  slide.targetPosition = kRest;
  overlay.SetActive(false);
  return overlay;
}

// Provides only an empty canvas on its own layer, with no backdrop; whatever it is to show has to
// be added under the returned entity.
Entity& BuildChestRewardParent(Scene& scene) {
  Entity& overlay = st::Canvas(scene, "ChestRewardParent", menu_layers::kChestReveal);
  overlay.SetActive(false);
  return overlay;
}

}  // namespace sky
