/*
 * Builds the settings screen and the controls screen as inactive dialogs and wires their widgets
 * to SettingsPanel and RebindPanel. The builders create the widgets in code and hand the texts and
 * cells to those two components, whose methods the buttons then call. The controls screen is built
 * first, because the settings screen's KEYS AND BUTTONS button holds a handle to it. Listeners
 * hold Ref handles and test them before use, so a press after the target is gone does nothing.
 * Binding the top bars' gears is a separate step that reaches just the bars existing when it runs.
 */
#include "content/menu_settings.h"

#include <map>

#include "content/menu_screens.h"
#include "content/menu_top_bar.h"
#include "content/ui_style.h"
#include "platform/input/binding_capture.h"
#include "platform/input/control_bindings.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "settings/rebind_panel.h"
#include "settings/settings_panel.h"

namespace sky {
namespace {

namespace st = ui_style;

// The shell both screens share: canvas, backdrop and a top bar whose back button pops the menu's
// stack. With settingsButton false the bar gets no "Settings" child, so OpenSettingsFromTopBars
// passes it over and the settings cannot be opened from within themselves.
Entity& Screen(Scene& scene, const char* name, const char* title, Ref<MainMenuManager> menu) {
  Entity& panel = st::Canvas(scene, name, menu_layers::kDialogs);
  st::Backdrop(panel);
  BuildTopBar(panel, {.title = title,
                      .back =
                          [menu] {
                            if (menu) menu->BackBtnPressed();
                          },
                      .settingsButton = false});
  return panel;
}

Entity& BuildSettingsScreen(Scene& scene, Ref<MainMenuManager> menu, Ref<Entity> controlsPanel) {
  Entity& panel = Screen(scene, "SettingsPanel", "SETTINGS", menu);
  Entity& card = st::Box(panel, "Card", {0.0f, -50.0f}, {1840.0f, 900.0f});
  SettingsPanel& behaviour = panel.AddComponent<SettingsPanel>();
  Ref<SettingsPanel> ref(behaviour);

  // Three columns, one per section, rows from the top.
  const char* sections[] = {"SOUND", "CONTROLS", "DISPLAY"};
  // Both maps are keyed by the section's text, so a spec's section must match one of the three
  // names exactly; columns.at throws std::out_of_range otherwise.
  std::map<std::string, Entity*> columns;
  std::map<std::string, int> used;
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -613, 0 and 613; with cards 590 wide that leaves 23 units between
    // neighbours.
    Entity& column = st::Card(card, sections[i], {-613.0f + 613.0f * i, 60.0f}, {590.0f, 760.0f}).GetEntity();
    st::Label(column, "Heading", sections[i], {0.0f, 330.0f}, {540.0f, 60.0f}, st::kSubheadingSize,
              st::kAccent, TextAlign::MiddleCenter, true);
    columns[sections[i]] = &column;
  }
  for (const SettingsRowSpec& spec : SettingsPanel::Specs()) {
    Entity& column = *columns.at(spec.section);
    // The section's counter starts at zero on first access and goes up after use, so rows sit at
    // 240, 156, 72 and so on, 8 units apart. Seven fit: the eighth would be centred at -348 and
    // reach -386, past the card's lower edge at -380.
    const float y = 240.0f - 84.0f * static_cast<float>(used[spec.section]++);
    Entity& row = st::Box(column, spec.id, {0.0f, y}, {560.0f, 76.0f});
    st::Label(row, "Label", spec.label, {-130.0f, 0.0f}, {290.0f, 60.0f}, st::kSmallSize, st::kText,
              TextAlign::MiddleLeft);
    // The listeners outlive this loop, so they capture their own copy of the id.
    const std::string id = spec.id;
    st::MakeButton(row, "Down",
                   {.label = "<",
                    .at = {55.0f, 0.0f},
                    .size = {64.0f, 64.0f},
                    .kind = st::ButtonKind::Secondary,
                    .fontSize = st::kBodySize})
        .AddListener([ref, id] {
          if (ref) ref->Step(id, -1);
        });
    Text& value = st::Label(row, "Value", "", {160.0f, 0.0f}, {140.0f, 60.0f}, st::kSmallSize, st::kText,
                            TextAlign::MiddleCenter, true);
    value.bestFit = true;
    value.maxSize = st::kSmallSize;
    st::MakeButton(row, "Up",
                   {.label = ">",
                    .at = {255.0f, 0.0f},
                    .size = {64.0f, 64.0f},
                    .kind = st::ButtonKind::Secondary,
                    .fontSize = st::kBodySize})
        .AddListener([ref, id] {
          if (ref) ref->Step(id, 1);
        });
    // Ties the row's id to its value text, which is created blank here. The arrows pass the same
    // id to Step, so the two must stay equal.
    behaviour.rows.push_back({id, value});
  }

  // Fits the strip between the columns, which end at -320, and the buttons, whose tops are at
  // -367: the notice covers -323 to -367.
  Text& notice =
      st::Label(card, "Notice", "", {0.0f, -345.0f}, {1760.0f, 44.0f}, st::kSmallSize - 4.0f, st::kDanger);
  behaviour.notice = notice;
  st::MakeButton(card, "Keys",
                 {.label = "KEYS AND BUTTONS",
                  .at = {-560.0f, -415.0f},
                  .size = {520.0f, 96.0f},
                  .kind = st::ButtonKind::Secondary})
      .AddListener([menu, controlsPanel] {
        if (menu) menu->OpenPanel(controlsPanel);
      });
  st::MakeButton(card, "Reset",
                 {.label = "RESET TO DEFAULTS",
                  .at = {0.0f, -415.0f},
                  .size = {520.0f, 96.0f},
                  .kind = st::ButtonKind::Danger})
      .AddListener([ref] {
        if (ref) ref->ResetToDefaults();
      });
  st::MakeButton(card, "Done", {.label = "DONE", .at = {560.0f, -415.0f}, .size = {520.0f, 96.0f}})
      .AddListener([menu] {
        if (menu) menu->BackBtnPressed();
      });
  panel.SetActive(false);
  return panel;
}

Entity& BuildControlsScreen(Scene& scene, Ref<MainMenuManager> menu) {
  Entity& panel = Screen(scene, "ControlsPanel", "CONTROLS", menu);
  Entity& card = st::Box(panel, "Card", {0.0f, -50.0f}, {1840.0f, 900.0f});
  RebindPanel& behaviour = panel.AddComponent<RebindPanel>();
  behaviour.restColour = st::kPanelRaised;
  behaviour.listeningColour = st::kAccent;
  behaviour.swappedColour = st::kSecondary;
  Ref<RebindPanel> ref(behaviour);

  // The default bindings serve just as the list of actions, with their ids, labels and fixed pad
  // buttons. The cells therefore start as "-" and not with a key. `actions` refers into this
  // local, which has to stay alive through the loops.
  const ControlBindings defaults = ControlBindings::Defaults();
  const auto& actions = defaults.Actions();
  // Rounds up so the left column takes the odd one: 11 actions give 6 per column, with indices 0
  // to 5 on the left and 6 to 10 on the right. An empty list gives 0, but the loop that divides by
  // it then never runs.
  const int perColumn = static_cast<int>((actions.size() + 1) / 2);
  for (int c = 0; c < 2; ++c) {
    const float x = c == 0 ? -460.0f : 460.0f;
    // The offset of 175 centres the heading over the middle cell of the three, which stand at 15,
    // 175 and 335 in each row.
    st::Label(card, c == 0 ? "HeadingLeft" : "HeadingRight", "KEY          KEY          PAD",
              {x + 175.0f, 400.0f}, {480.0f, 40.0f}, st::kSmallSize - 6.0f, st::kTextMuted);
  }
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const ControlAction& action = actions[i];
    const int column = static_cast<int>(i) / perColumn;
    const int line = static_cast<int>(i) % perColumn;
    const float x = column == 0 ? -460.0f : 460.0f;
    Entity& row = st::Box(card, action.id, {x, 345.0f - 62.0f * static_cast<float>(line)}, {880.0f, 58.0f});
    st::Label(row, "Label", action.label, {-255.0f, 0.0f}, {360.0f, 50.0f}, st::kSmallSize - 2.0f, st::kText,
              TextAlign::MiddleLeft);
    const struct {
      const char* name;
      int slot;
      float at;
    } slots[] = {{"Key0", 0, 15.0f}, {"Key1", 1, 175.0f}, {"Pad", CaptureRequest::kPadSlot, 335.0f}};
    for (const auto& slot : slots) {
      // An action with a fixed pad button still gets its pad cell, but one that cannot be pressed.
      const bool fixed = slot.slot == CaptureRequest::kPadSlot && !action.padFixed.empty();
      Button& cell = st::MakeButton(row, slot.name,
                                    {.label = "-",
                                     .at = {slot.at, 0.0f},
                                     .size = {150.0f, 52.0f},
                                     .kind = st::ButtonKind::Quiet,
                                     .fontSize = st::kSmallSize - 4.0f});
      cell.interactable = !fixed;
      // Taken before the push_back below, so it is the position this cell is about to get: the
      // third action's pad cell is 2 * 3 + 2 = 8. The listener keeps the index because a pointer
      // into the vector would dangle once it grows.
      const std::size_t index = behaviour.cells.size();
      cell.AddListener([ref, index] {
        if (ref) ref->Listen(index);
      });
      behaviour.cells.push_back(
          {action.id, slot.slot, st::ButtonLabel(cell), cell.GetEntity().GetComponent<UiImage>()});
    }
  }
  Text& message =
      st::Label(card, "Message", "", {-200.0f, -400.0f}, {1300.0f, 60.0f}, st::kBodySize, st::kAccent);
  behaviour.message = message;
  st::MakeButton(card, "Done", {.label = "DONE", .at = {640.0f, -400.0f}, .size = {440.0f, 96.0f}})
      .AddListener([menu] {
        if (menu) menu->BackBtnPressed();
      });
  panel.SetActive(false);
  return panel;
}

}  // namespace

SettingsPanels BuildSettingsPanels(Scene& scene, Ref<MainMenuManager> menu) {
  SettingsPanels built;
  built.controls = &BuildControlsScreen(scene, menu);
  built.settings = &BuildSettingsScreen(scene, menu, built.controls);
  return built;
}

// Call it once, after the panels and their bars are built. Bars made later stay unbound, and a
// second call would add a second listener to each gear.
void OpenSettingsFromTopBars(Scene& scene, Ref<MainMenuManager> menu, Ref<Entity> settingsPanel) {
  for (TopBar* bar : scene.GetRuntime().FindAll<TopBar>(true)) {
    Entity* entry = bar->GetEntity().FindChild("Settings");
    Button* button = entry ? entry->GetComponent<Button>() : nullptr;
    if (!button) continue;
    button->AddListener([menu, settingsPanel] {
      if (menu) menu->OpenPanel(settingsPanel);
    });
  }
}

}  // namespace sky
