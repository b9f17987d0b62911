#pragma once
// How the flight HUD's buttons show their state. A toggle writes which way it is set on a line
// under its name and turns its face lit (on) or dim (off); a held button lights up while it is
// held, by a finger or by its key, so a player sees the control answer. Every button of the
// interface (HUD and menus) fades its label while it cannot be pressed: the face's tint alone
// leaves a bright label that still reads as pressable.

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_controls.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace sky {

class ToggleLook : public Component {
public:
  std::function<bool()> isOn;  // read every frame; empty: shown off
  std::string onText = "ON";
  std::string offText = "OFF";
  bool dimWhenOff = true;  // false: both ways read lit (a choice between two, not a switch)
  Ref<UiImage> face;
  Ref<Text> label;      // the button's name
  Ref<Text> stateLine;  // onText or offText
  Ref<Entity> hint;     // the key hint in the corner: while it shows, the state line makes room for it

  bool ShownOn() const { return shown_ == 1; }
  void OnFrame() override;

private:
  int shown_ = -1;  // nothing written yet
  int hintShown_ = -1;
  float lineWidth_ = -1.0f;  // the state line's width without a hint
};

class HoldLook : public Component {
public:
  Ref<AxisHoldButton> hold;
  Ref<UiImage> face;
  Ref<Text> label;
  Ref<Text> hint;  // optional: its key, under the name
  glm::vec4 restFace{1.0f};
  glm::vec4 restText{1.0f};

  // Held by a pointer, or its axis pushed its way (a key bound to the same axis).
  bool Lit() const;
  void OnFrame() override;

private:
  int shown_ = -1;
};

class DisabledLook : public Component {
public:
  Ref<Button> button;
  Ref<Text> label;
  static constexpr float kLabelAlpha = 0.45f;

  void OnFrame() override;

private:
  int shown_ = -1;  // 1: shown disabled
};

}  // namespace sky
