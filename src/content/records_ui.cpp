/*
 * Builds the canvases of the achievement toast, the achievements list and the flight replay, and
 * hands their texts, bars and entities to the components that drive them. Each of these canvases
 * is returned switched off, so something else has to activate it. The achievement book and totals
 * are read on first use and kept for the whole process, with a failed read logged and replaced by
 * empty data. The replay and the ghost both get their aircraft from BuildModelOnly.
 */
#include "content/records_ui.h"

#include <spdlog/spdlog.h>

#include "content/aircraft_builder.h"
#include "content/level_file.h"
#include "content/menu_data.h"
#include "content/menu_top_bar.h"
#include "content/ui_style.h"
#include "platform/app/asset_paths.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/ui/pointer_events.h"
#include "records/achievements_panel.h"

namespace sky {
namespace {

namespace st = ui_style;

// An AchievementDataError is caught inside the initialiser, so the empty book it leaves stays
// until the process ends; the file is not tried again.
const AchievementBook& SharedBook() {
  static const AchievementBook book = [] {
    try {
      return AchievementBook::Load(AssetPaths::Resolve("data/achievements.json"));
    } catch (const AchievementDataError& error) {
      spdlog::error("records: {}; the game offers no achievements", error.what());
      return AchievementBook{};
    }
  }();
  return book;
}

// The two sources are independent: without a level file the level counts keep their defaults, and
// the aircraft are still read. Mode 0 doubles as the learner levels.
const AchievementTotals& SharedTotals() {
  static const AchievementTotals totals = [] {
    AchievementTotals t;
    if (const LevelFile* levels = SharedLevelFile()) {
      for (int mode = 0; mode < LevelCatalog::kModeCount; ++mode) {
        t.levelsPerMode[mode] = static_cast<int>(levels->catalog.Levels(mode).size());
      }
      t.learnerLevels = t.levelsPerMode[0];
    }
    try {
      // The whole list is loaded before the first pass of the loop, so a failed load leaves no
      // aircraft numbers rather than some of them.
      for (const AirplaneRecord& record : LoadAirplanes(AssetPaths::Resolve("data/airplanes.json"))) {
        t.aircraftNumbers.push_back(record.number);
      }
    } catch (const std::exception& error) {
      spdlog::error("records: {}; no achievement asks for the whole hangar", error.what());
    }
    return t;
  }();
  return totals;
}

}  // namespace

// The board copies the shared book and totals, so scenes do not share a mutable one. The toast's
// title stays blank here; the board gets a reference to fill it.
AchievementBoard& AddAchievementBoard(Scene& scene, int sortOrder, ToastPlace place) {
  Entity& canvas = st::Canvas(scene, "AchievementToast", sortOrder);
  // Clear of the HUD's top row, or of a menu's top bar and buttons; it never takes a click.
  const bool centred = place == ToastPlace::Top;
  // Low enough to slip between a menu's top bar and the mode cards under it.
  constexpr glm::vec2 kSize{820.0f, 110.0f};
  // Offsets run from the chosen anchor to the card's centre, hence the half sizes. At the top
  // right, x is -(410 + 30) = -440, which leaves 30 units between the card and the screen edge,
  // and y leaves 8 below the top bar.
  const glm::vec2 at =
      centred ? glm::vec2{0.0f, -210.0f}
              : glm::vec2{-(kSize.x * 0.5f + 30.0f), -(st::kTopBarHeight + 8.0f + kSize.y * 0.5f)};
  UiImage& card = st::Card(canvas, "Card", at, kSize, st::kPanel, {centred ? 0.5f : 1.0f, 1.0f});
  card.raycastTarget = false;
  st::Card(card.GetEntity(), "Stripe", {0.0f, 0.0f}, {14.0f, kSize.y}, st::kAccent, {0.0f, 0.5f}, 7.0f)
      .raycastTarget = false;
  // Measured from the card's centre, the star covers -373 to -287 and the texts begin at -280, so
  // the two do not touch.
  st::Icon(card.GetEntity(), "Star", st::IconKind::Star, {-330.0f, 0.0f}, 86.0f);
  st::Label(card.GetEntity(), "Heading", "ACHIEVEMENT UNLOCKED", {50.0f, 28.0f}, {660.0f, 40.0f},
            st::kSmallSize, st::kAccent, TextAlign::MiddleLeft, true);
  Text& title = st::Label(card.GetEntity(), "Title", "", {50.0f, -22.0f}, {660.0f, 56.0f},
                          st::kSubheadingSize, st::kText, TextAlign::MiddleLeft, true);
  // The board sits on an entity of its own, not on the toast canvas, so switching the canvas off
  // does not switch the board off.
  AchievementBoard& board = scene.CreateEntity("Achievements").AddComponent<AchievementBoard>();
  board.book = SharedBook();
  board.totals = SharedTotals();
  board.toast = canvas;
  board.toastTitle = title;
  canvas.SetActive(false);
  return board;
}

// The cards are laid out once from the shared book, while the progress texts start empty and are
// left to AchievementsPanel through the references in `cards`.
Entity& BuildAchievementsPanel(Scene& scene, int sortOrder, std::function<void()> back) {
  Entity& panel = st::Canvas(scene, "AchievementsPanel", sortOrder);
  st::Backdrop(panel);
  BuildTopBar(panel, {.title = "Achievements", .back = std::move(back)});
  AchievementsPanel& list = panel.AddComponent<AchievementsPanel>();
  list.summary =
      st::Label(panel, "Summary", "", {0.0f, 360.0f}, {1400.0f, 50.0f}, st::kBodySize, st::kTextMuted);
  // Three columns of seven: the whole list on one screen.
  constexpr glm::vec2 kCard{570.0f, 112.0f};
  constexpr float kColumn = 590.0f, kRow = 122.0f, kTop = 280.0f;
  const std::vector<AchievementDef>& defs = SharedBook().achievements;
  // Rounds up, so 19 to 21 achievements give 7 rows. With none, rows is 0, but the loop that
  // divides by it does not run.
  const int rows = static_cast<int>((defs.size() + 2) / 3);
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const AchievementDef& def = defs[i];
    // Fills column by column. With 7 rows, index 8 lands in column 1, row 1, at x = 0 and y = 280
    // - 122 = 158.
    const int column = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
    const glm::vec2 at{(static_cast<float>(column) - 1.0f) * kColumn, kTop - static_cast<float>(row) * kRow};
    UiImage& face = st::Card(panel, "Card" + std::to_string(i), at, kCard, st::kPanelRaised);
    face.raycastTarget = false;
    Entity& e = face.GetEntity();
    AchievementsPanel::Card card;
    card.id = def.id;
    card.face = face;
    // Star and lock occupy the same spot and are passed on as separate entities, so only one of
    // them should be active at a time.
    card.unlocked = st::Icon(e, "Star", st::IconKind::Star, {-232.0f, 0.0f}, 72.0f).GetEntity();
    card.locked = st::Icon(e, "Lock", st::IconKind::Lock, {-232.0f, 0.0f}, 60.0f).GetEntity();
    card.title = st::Label(e, "Title", def.title, {40.0f, 28.0f}, {460.0f, 40.0f}, st::kBodySize - 2.0f,
                           st::kText, TextAlign::MiddleLeft, true);
    Text& line = st::Label(e, "Line", def.line, {40.0f, -8.0f}, {460.0f, 32.0f}, st::kSmallSize - 6.0f,
                           st::kTextMuted, TextAlign::MiddleLeft);
    line.bestFit = true;
    card.bar = st::FillBar(e, "Bar", {-10.0f, -38.0f}, {380.0f, 14.0f}, st::kSuccess);
    card.progress = st::Label(e, "Progress", "", {225.0f, -38.0f}, {100.0f, 30.0f}, st::kSmallSize - 8.0f,
                              st::kTextMuted, TextAlign::MiddleRight);
    list.cards.push_back(std::move(card));
  }
  panel.SetActive(false);
  return panel;
}

namespace {

// The model is looked up before the entity is made, so a failed lookup returns null without
// leaving an empty entity in the scene. The aircraft wears the model's own livery.
Entity* BuildModelOnly(Scene& scene, const std::string& name, const std::string& modelId) {
  const data::AircraftModel* model = SharedAircraftModelOrFirst(modelId, name);
  if (!model) return nullptr;
  Entity& root = scene.CreateEntity(name);
  BuildAircraftModel(scene, root, *model, model->livery);
  return &root;
}

}  // namespace

// The component lives on `owner` and its controls on a separate canvas, so either can be switched
// off without the other.
FlightReplay& AddFlightReplay(Scene& scene, Entity& owner, int sortOrder, Entity& resultPanel) {
  FlightReplay& replay = owner.AddComponent<FlightReplay>();
  replay.resultPanel = resultPanel;
  replay.buildAircraft = [](Scene& s, const std::string& id) {
    return BuildModelOnly(s, "ReplayAircraft", id);
  };
  Entity& canvas = st::Canvas(scene, "ReplayView", sortOrder);
  replay.view = canvas;
  // The handlers below belong to the canvas and may outlive the replay on `owner`. They hold this
  // reference and test it before each call.
  Ref<FlightReplay> ref(replay);
  // Anywhere off the controls, a drag turns the orbit view.
  UiImage& area = st::Fill(canvas, "DragArea").AddComponent<UiImage>();
  area.color = glm::vec4(0.0f);
  PointerEvents& drag = area.GetEntity().AddComponent<PointerEvents>();
  drag.onDrag.push_back([ref](const PointerEventData& event) {
    if (ref) ref->Orbit(event.delta.x);
  });

  UiImage& badge = st::Card(canvas, "Badge", {40.0f, -40.0f}, {700.0f, 190.0f}, st::kBar, {0.0f, 1.0f});
  // With the pivot in the corner, the {40, -40} above is the gap between the badge's top left
  // corner and the canvas's.
  badge.GetEntity().GetComponent<UiRect>()->pivot = {0.0f, 1.0f};
  st::Label(badge.GetEntity(), "Title", "REPLAY", {0.0f, 52.0f}, {640.0f, 56.0f}, st::kSubheadingSize,
            st::kAccent, TextAlign::MiddleLeft, true);
  replay.clockText = st::Label(badge.GetEntity(), "Clock", "", {0.0f, 2.0f}, {640.0f, 44.0f}, st::kBodySize,
                               st::kText, TextAlign::MiddleLeft);
  st::Label(badge.GetEntity(), "Hint", "Drag to turn the orbit view. TAKE OVER flies on from here.",
            {0.0f, -52.0f}, {640.0f, 40.0f}, st::kSmallSize - 4.0f, st::kTextMuted, TextAlign::MiddleLeft);
  UiImage& bar = st::Card(canvas, "Bar", {0.0f, 0.0f}, {1920.0f, 200.0f}, st::kBar, {0.5f, 0.0f});
  bar.GetEntity().GetComponent<UiRect>()->pivot = {0.5f, 0.0f};
  Entity& controls = bar.GetEntity();
  replay.progressBar = st::FillBar(controls, "Progress", {0.0f, 62.0f}, {1760.0f, 16.0f}, st::kAccent);
  // One row per button. `text` names the replay field that receives the button's label, for labels
  // that change during playback; it is null where the label is fixed.
  struct Control {
    const char* name;
    const char* label;
    st::ButtonKind kind;
    void (FlightReplay::*call)();
    Ref<Text>* text;
  };
  const Control buttons[] = {
      {"Close", "BACK", st::ButtonKind::Quiet, &FlightReplay::Close, nullptr},
      {"Pause", "PAUSE", st::ButtonKind::Secondary, &FlightReplay::TogglePause, &replay.pauseLabel},
      {"Speed", "1x", st::ButtonKind::Secondary, &FlightReplay::CycleSpeed, &replay.speedLabel},
      {"View", "ORBIT VIEW", st::ButtonKind::Secondary, &FlightReplay::ToggleView, &replay.viewLabel},
      {"TakeOver", "TAKE OVER", st::ButtonKind::Primary, &FlightReplay::TakeOver, nullptr},
  };
  // Five buttons 320 wide, 360 apart, have their centres at -720, -360, 0, 360 and 720. The row
  // reaches from -880 to 880, the same as the progress bar above it.
  float x = -720.0f;
  for (const Control& c : buttons) {
    Button& button = st::MakeButton(
        controls, c.name, {.label = c.label, .at = {x, -20.0f}, .size = {320.0f, 100.0f}, .kind = c.kind});
    // Copied out because the listener outlives `buttons`; capturing `c` by reference would leave
    // it dangling once this function returns.
    const auto call = c.call;
    button.AddListener([ref, call] {
      if (ref) (ref.Get()->*call)();
    });
    if (c.text) *c.text = st::ButtonLabel(button);
    x += 360.0f;
  }
  canvas.SetActive(false);
  return replay;
}

// Recolours a normal aircraft model after it is built, so every part keeps its shape and only its
// look changes.
Entity* BuildGhostAircraft(Scene& scene, const std::string& modelId) {
  Entity* ghost = BuildModelOnly(scene, "Ghost", modelId);
  if (!ghost) return nullptr;
  Entity& root = *ghost;
  // Pale and see-through, so it reads as a memory and never as a rival to dodge.
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
    // PartMaterial shares materials between parts, so the change goes through the renderer's own
    // instance; on a shared one, other aircraft would turn pale as well.
    Material& look = renderer->MaterialInstance();
    look.blend = BlendMode::Transparent;
    const glm::vec4 c = look.color;
    // Red and green keep a trace of the part's colour, while blue and alpha are fixed. Black
    // becomes (0.45, 0.70, 1) and white (0.80, 0.90, 1), so even dark parts come out light.
    look.color = {0.45f + 0.35f * c.r, 0.70f + 0.2f * c.g, 1.0f, 0.45f};
    renderer->castShadows = false;
  }
  return &root;
}

}  // namespace sky
