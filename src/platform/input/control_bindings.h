#pragma once
// Which keys and gamepad buttons do what: one row per action of the controls table, each with up
// to two keys and one pad button. The device bindings (stick, speed, boost...), the HUD's and the
// menu's shortcuts and the window's keys (full screen, screenshot, overlay) all read them here, so
// a rebinding changes every one of them and the key hints shown for them.
//
// Actions meet in contexts: flight, menu, or everywhere. A key may serve two actions only when
// their contexts do not meet (Escape pauses a flight and steps back in the menu); binding it to
// an action whose context meets another's takes it from that action, which gets the old key of
// the slot instead (a swap), so nothing is bound twice and nothing is silently lost.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/device_input.h"

namespace sky {

enum ControlContext : unsigned { kFlightControls = 1u, kMenuControls = 2u, kEverywhere = 3u };

struct ControlAction {
  std::string id;     // stable, stored in the settings file: "boost"
  std::string label;  // shown in the settings panel: "Boost"
  unsigned contexts = kFlightControls;
  std::array<Key, 2> keys{Key::Count, Key::Count};  // Count: slot empty
  GamepadButton pad = GamepadButton::Count;         // Count: none
  std::string padFixed{};  // for actions a stick or trigger drives: what it is ("L-STICK"); not rebindable

  bool operator==(const ControlAction&) const = default;
};

// What a rebinding did: the action that lost the key or button to it, if one did, and what that
// action has in its place (Count: nothing).
struct RebindOutcome {
  std::string takenFrom;  // action id; "" when the key or button was free
  std::string takenFromLabel;
  Key keyInstead = Key::Count;
  GamepadButton padInstead = GamepadButton::Count;
};

class ControlBindings {
public:
  // The controls of the README's table.
  static ControlBindings Defaults();

  const std::vector<ControlAction>& Actions() const { return actions_; }
  // Null for an unknown id.
  const ControlAction* Find(std::string_view id) const;

  // The action's key or pad button went down this frame.
  bool Pressed(const DeviceInput& device, std::string_view id) const;
  // One of the action's keys or its pad button is held.
  bool Held(const DeviceInput& device, std::string_view id) const;
  // `key` is one of the action's keys.
  bool HasKey(std::string_view id, Key key) const;
  // The action's first key / its pad button; Count when none.
  Key FirstKey(std::string_view id) const;
  GamepadButton Pad(std::string_view id) const;

  // Binds `key` to slot 0 or 1 of the action (Count clears the slot), swapping as the header says.
  // An unknown action or slot changes nothing.
  RebindOutcome BindKey(std::string_view id, int slot, Key key);
  // Binds a pad button to the action (Count clears it); actions with a fixed stick or trigger refuse.
  RebindOutcome BindPad(std::string_view id, GamepadButton button);

  // {"boost": {"keys": ["LeftShift", "RightShift"], "pad": "RightShoulder"}, ...}: every action.
  nlohmann::json ToJson() const;
  // The defaults with what `json` names applied over them. std::runtime_error naming the JSON path
  // (under `where`) of an unknown action, key or button, or a key bound twice in meeting contexts.
  static ControlBindings FromJson(const nlohmann::json& json, const std::string& where);

  bool operator==(const ControlBindings&) const = default;

private:
  ControlAction* FindMutable(std::string_view id);
  std::vector<ControlAction> actions_;
};

}  // namespace sky
