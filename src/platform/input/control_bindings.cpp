/*
 * Holds the table of control actions, answers whether one is pressed or held, and changes, saves
 * and loads its keys and pad buttons. Lookups go through Find by id, and an unknown id reads as
 * unbound. Two actions may share a key or button only if their contexts do not overlap: BindKey
 * and BindPad keep to this by handing the displaced action the old binding or none, and FromJson
 * rejects a table that breaks it.
 */
#include "platform/input/control_bindings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/input/key_names.h"

namespace sky {
namespace {

// The enum's Count value stands for an empty slot. It is not a real key or button, so the code
// checks for it before asking the device.
constexpr Key kNone = Key::Count;
constexpr GamepadButton kNoPad = GamepadButton::Count;

// Contexts are bit masks, and one shared bit is enough for two actions to compete for a key.
bool Meet(const ControlAction& a, const ControlAction& b) { return (a.contexts & b.contexts) != 0; }

}  // namespace

ControlBindings ControlBindings::Defaults() {
  using K = Key;
  using B = GamepadButton;
  ControlBindings c;
  // The trailing text, where given, marks a fixed pad control: BindPad refuses such an action and
  // JSON leaves its pad out. FromJson checks the whole table, defaults included, so a clash
  // between rows here would make loading fail.
  c.actions_ = {
      {"pitch_up", "Climb", kFlightControls, {K::Up, K::W}, kNoPad, "L-STICK"},
      {"pitch_down", "Dive", kFlightControls, {K::Down, K::S}, kNoPad, "L-STICK"},
      {"roll_left", "Bank left", kFlightControls, {K::Left, K::A}, kNoPad, "L-STICK"},
      {"roll_right", "Bank right", kFlightControls, {K::Right, K::D}, kNoPad, "L-STICK"},
      {"speed_up", "Engine speed up", kFlightControls, {K::E, kNone}, kNoPad, "RT"},
      {"speed_down", "Engine speed down", kFlightControls, {K::Q, kNone}, kNoPad, "LT"},
      {"boost", "Boost", kFlightControls, {K::LeftShift, K::RightShift}, B::RightShoulder},
      {"air_brakes", "Air brakes", kFlightControls, {K::Space, kNone}, B::LeftShoulder},
      {"rocket", "Rocket", kFlightControls, {K::F, kNone}, B::West},
      {"pause", "Pause / resume", kFlightControls, {K::Escape, K::P}, B::Start},
      {"confirm", "Confirm", kEverywhere, {K::Enter, kNone}, B::South},
      {"decline", "Decline, skip, home", kFlightControls, {kNone, kNone}, B::East},
      {"restart", "Restart", kFlightControls, {K::R, kNone}, kNoPad},
      {"camera", "Camera", kFlightControls, {K::C, kNone}, B::North},
      {"camera_follow", "Camera follow", kFlightControls, {K::Home, kNone}, B::DpadUp},
      {"time_scale", "Time scale", kFlightControls, {K::T, kNone}, B::Back},
      {"mute", "Mute", kFlightControls, {K::M, kNone}, kNoPad},
      {"layout", "Control layout", kFlightControls, {K::L, kNone}, kNoPad},
      {"auto_landing", "Automatic landing", kFlightControls, {K::Tab, kNone}, B::RightStick},
      {"back", "Back one menu panel", kMenuControls, {K::Escape, kNone}, kNoPad},
      {"fullscreen", "Full screen", kEverywhere, {K::F11, kNone}, kNoPad},
      {"screenshot", "Screenshot", kEverywhere, {K::F12, kNone}, kNoPad},
      {"overlay", "Debug overlay", kEverywhere, {K::F3, kNone}, kNoPad},
  };
  return c;
}

const ControlAction* ControlBindings::Find(std::string_view id) const {
  for (const ControlAction& action : actions_) {
    if (action.id == id) return &action;
  }
  return nullptr;
}

ControlAction* ControlBindings::FindMutable(std::string_view id) {
  // Casting const away is allowed because this method is not const, so the table it points into is
  // not either.
  return const_cast<ControlAction*>(static_cast<const ControlBindings*>(this)->Find(id));
}

bool ControlBindings::Pressed(const DeviceInput& device, std::string_view id) const {
  const ControlAction* action = Find(id);
  if (!action) return false;
  for (Key key : action->keys) {
    if (key != kNone && device.KeyPressed(key)) return true;
  }
  return action->pad != kNoPad && device.GamepadConnected() && device.GamepadButtonPressed(action->pad);
}

bool ControlBindings::Held(const DeviceInput& device, std::string_view id) const {
  const ControlAction* action = Find(id);
  if (!action) return false;
  for (Key key : action->keys) {
    if (key != kNone && device.KeyHeld(key)) return true;
  }
  return action->pad != kNoPad && device.GamepadConnected() && device.GamepadButtonHeld(action->pad);
}

bool ControlBindings::HasKey(std::string_view id, Key key) const {
  const ControlAction* action = Find(id);
  return action && key != kNone && (action->keys[0] == key || action->keys[1] == key);
}

Key ControlBindings::FirstKey(std::string_view id) const {
  const ControlAction* action = Find(id);
  if (!action) return kNone;
  // Slot 0 may be empty while slot 1 is set. The result is kNone only if both are empty.
  return action->keys[0] != kNone ? action->keys[0] : action->keys[1];
}

GamepadButton ControlBindings::Pad(std::string_view id) const {
  const ControlAction* action = Find(id);
  return action ? action->pad : kNoPad;
}

// Puts key in one slot and gives the slot's old key to whichever competing action held the new
// one. By default, binding roll_left's slot 0 to W leaves pitch_up with Up and Left, and the
// outcome names pitch_up and Left. Binding kNone just empties the slot.
RebindOutcome ControlBindings::BindKey(std::string_view id, int slot, Key key) {
  ControlAction* action = FindMutable(id);
  if (!action || slot < 0 || slot > 1) return {};
  const Key old = action->keys[slot];
  RebindOutcome outcome;
  if (key != kNone && key != old) {
    if (action->keys[1 - slot] == key) {
      // Setting pitch_up's slot 0 to W turns Up, W into W, Up, with no other action involved.
      action->keys[1 - slot] = old;  // the action's own other slot: the two trade places
    } else {
      for (ControlAction& other : actions_) {
        if (&other == action || !Meet(other, *action)) continue;
        for (Key& taken : other.keys) {
          if (taken != key) continue;
          // The other action gets the old key, unless it (or an action it meets) already has it.
          bool free = old != kNone;
          // The old key may be in use where the two contexts differ. If pause gives up Escape for
          // Enter, confirm cannot take Escape when it shares a context with back, which also has
          // it, so confirm's slot is emptied. The action being bound is left out of the test
          // because it still holds the old key here.
          for (const ControlAction& third : actions_) {
            if (&third != action && Meet(third, other) && (third.keys[0] == old || third.keys[1] == old))
              free = false;
          }
          taken = free ? old : kNone;
          outcome = {other.id, other.label, taken, kNoPad};
        }
      }
    }
  }
  // Written last, since the loop above relies on the old key still being in place.
  action->keys[slot] = key;
  return outcome;
}

// The pad counterpart of BindKey, with a single slot. By default, binding rocket to RightShoulder
// moves boost to West, rocket's old button.
RebindOutcome ControlBindings::BindPad(std::string_view id, GamepadButton button) {
  ControlAction* action = FindMutable(id);
  if (!action || !action->padFixed.empty()) return {};
  const GamepadButton old = action->pad;
  RebindOutcome outcome;
  if (button != kNoPad && button != old) {
    for (ControlAction& other : actions_) {
      if (&other == action || !Meet(other, *action) || other.pad != button) continue;
      // No test for an empty old button is needed: if old is kNoPad, both outcomes below store
      // kNoPad.
      bool free = true;
      for (const ControlAction& third : actions_) {
        if (&third != action && Meet(third, other) && third.pad == old) free = false;
      }
      other.pad = free ? old : kNoPad;
      outcome = {other.id, other.label, kNone, other.pad};
    }
  }
  action->pad = button;
  return outcome;
}

nlohmann::json ControlBindings::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const ControlAction& action : actions_) {
    // An empty slot is written as null rather than skipped, so a key in slot 1 comes back in slot
    // 1.
    nlohmann::json keys = nlohmann::json::array();
    for (Key key : action.keys)
      keys.push_back(key == kNone ? nlohmann::json(nullptr) : nlohmann::json(KeyId(key)));
    nlohmann::json row = {{"keys", keys}};
    if (action.padFixed.empty())
      row["pad"] = action.pad == kNoPad ? nlohmann::json(nullptr) : nlohmann::json(PadId(action.pad));
    out[action.id] = row;
  }
  return out;
}

// Starts from the defaults and replaces only what the JSON names: an action or field left out
// keeps its default. Unknown ids and malformed values throw with their path, such as
// where/boost/keys/1. The work is done on a local copy, so a throw leaves the caller's bindings as
// they were.
ControlBindings ControlBindings::FromJson(const nlohmann::json& json, const std::string& where) {
  ControlBindings c = Defaults();
  if (!json.is_object()) throw std::runtime_error(where + ": not an object");
  for (const auto& [id, row] : json.items()) {
    const std::string path = where + "/" + id;
    ControlAction* action = c.FindMutable(id);
    if (!action) throw std::runtime_error(path + ": no such control");
    if (!row.is_object()) throw std::runtime_error(path + ": not an object");
    if (row.contains("keys")) {
      const nlohmann::json& keys = row.at("keys");
      if (!keys.is_array() || keys.size() > 2)
        throw std::runtime_error(path + "/keys: not a list of at most two keys");
      // Both slots are cleared first, so a list of one key leaves slot 1 empty and an empty list
      // unbinds the action's keys.
      action->keys = {kNone, kNone};
      for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].is_null()) continue;
        const auto key = keys[i].is_string() ? KeyFromId(keys[i].get<std::string>()) : std::nullopt;
        if (!key) throw std::runtime_error(path + "/keys/" + std::to_string(i) + ": not a key name");
        action->keys[i] = *key;
      }
    }
    if (row.contains("pad") && action->padFixed.empty()) {
      const nlohmann::json& pad = row.at("pad");
      // Two kinds of nothing are kept apart: null gives an optional holding kNoPad, which unbinds
      // the button, while an empty optional means the value was not understood and throws.
      const auto button = pad.is_null()     ? std::optional<GamepadButton>(kNoPad)
                          : pad.is_string() ? PadFromId(pad.get<std::string>())
                                            : std::nullopt;
      if (!button) throw std::runtime_error(path + "/pad: not a gamepad button name");
      action->pad = *button;
    }
  }
  // A key or button doing two things at once is a hand-edited file: refuse it rather than guess.
  for (std::size_t a = 0; a < c.actions_.size(); ++a) {
    // Runs after all rows are applied, so two actions can trade keys in any order. Untouched
    // defaults count too: giving rocket the E key alone clashes with speed_up. Each pair is
    // visited once and the error is filed under the later row.
    for (std::size_t b = a + 1; b < c.actions_.size(); ++b) {
      const ControlAction& x = c.actions_[a];
      const ControlAction& y = c.actions_[b];
      if (!Meet(x, y)) continue;
      for (Key key : x.keys) {
        if (key != kNone && (y.keys[0] == key || y.keys[1] == key)) {
          throw std::runtime_error(where + "/" + y.id + ": " + KeyId(key) + " is already " + x.id + "'s key");
        }
      }
      // Actions without a button are skipped, or any two of them in one context would count as a
      // clash.
      if (x.pad != kNoPad && x.pad == y.pad) {
        throw std::runtime_error(where + "/" + y.id + ": " + PadId(x.pad) + " is already " + x.id +
                                 "'s button");
      }
    }
  }
  return c;
}

}  // namespace sky
