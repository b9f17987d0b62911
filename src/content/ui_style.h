#pragma once
// The game's interface look, shared by the menus, the splash and the gameplay HUD: one palette,
// one set of font sizes and the builders that make panels, labels, buttons and bars in that look.
// Positions are in the 1920 x 1080 reference space with y up; `at` is the offset of a widget's
// centre from its anchor point of the parent (the parent's centre unless an anchor is given).

#include <glm/glm.hpp>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class Entity;
class Scene;

namespace ui_style {

// --- Palette (linear RGBA 0..1) --------------------------------------------------------------
inline constexpr glm::vec4 kBackdrop{0.047f, 0.086f, 0.157f, 1.0f};     // deep night blue behind panels
inline constexpr glm::vec4 kBackdropTop{0.094f, 0.196f, 0.353f, 1.0f};  // lighter band at the top of screens
inline constexpr glm::vec4 kPanel{0.102f, 0.157f, 0.251f, 0.96f};       // cards and dialogs
inline constexpr glm::vec4 kPanelRaised{0.153f, 0.220f, 0.337f, 1.0f};  // cards on cards, tiles
inline constexpr glm::vec4 kBar{0.035f, 0.063f, 0.118f, 0.92f};         // top bars and strips
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.62f};             // dims what lies under a dialog
inline constexpr glm::vec4 kAccent{1.0f, 0.678f, 0.125f, 1.0f};         // amber: main actions
inline constexpr glm::vec4 kAccentText{0.153f, 0.098f, 0.016f, 1.0f};   // text on the accent
inline constexpr glm::vec4 kSecondary{0.243f, 0.424f, 0.710f, 1.0f};    // blue: other actions
inline constexpr glm::vec4 kDanger{0.839f, 0.267f, 0.235f, 1.0f};       // quitting, warnings
inline constexpr glm::vec4 kSuccess{0.255f, 0.675f, 0.373f, 1.0f};      // owned, done
inline constexpr glm::vec4 kText{0.965f, 0.973f, 0.988f, 1.0f};
inline constexpr glm::vec4 kTextMuted{0.631f, 0.698f, 0.800f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.820f, 0.235f, 1.0f};
inline constexpr glm::vec4 kDiamond{0.392f, 0.859f, 0.957f, 1.0f};
inline constexpr glm::vec4 kXp{0.710f, 0.600f, 1.0f, 1.0f};       // the XP icon's violet, lightened for text
inline constexpr glm::vec4 kTrack{0.035f, 0.055f, 0.098f, 1.0f};  // empty part of bars
inline constexpr glm::vec4 kLocked{0.40f, 0.43f, 0.50f, 1.0f};

// --- Font sizes (reference units, line height) -----------------------------------------------
inline constexpr float kTitleSize = 132.0f;
inline constexpr float kHeadingSize = 64.0f;
inline constexpr float kSubheadingSize = 44.0f;
inline constexpr float kButtonSize = 40.0f;
inline constexpr float kBodySize = 34.0f;
inline constexpr float kSmallSize = 28.0f;

// --- Shapes -----------------------------------------------------------------------------------
inline constexpr float kCorner = 18.0f;  // corner radius of cards and buttons
inline constexpr float kTopBarHeight = 120.0f;
// The bottom ad banner across the full width: the menu keeps this strip free of buttons.
inline constexpr float kAdBannerHeight = 70.0f;

enum class ButtonKind { Primary, Secondary, Danger, Quiet };

struct ButtonDesc {
  std::string label{};
  glm::vec2 at{0.0f};
  glm::vec2 size{360.0f, 100.0f};
  ButtonKind kind = ButtonKind::Primary;
  glm::vec2 anchor{0.5f, 0.5f};
  float fontSize = kButtonSize;
};

// --- Builders -----------------------------------------------------------------------------------
// A full-screen panel: a canvas layer with its pointer receiver, drawn in `sortOrder`.
Entity& Canvas(Scene& scene, const std::string& name, int sortOrder);
// A child rectangle centred at `at` from `anchor` of the parent.
Entity& Box(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
            glm::vec2 anchor = {0.5f, 0.5f});
// A child rectangle filling the parent, inset by `inset` on every side.
Entity& Fill(Entity& parent, const std::string& name, float inset = 0.0f);
// A plain-colour rounded card (it catches the pointer, so clicks stop at it).
UiImage& Card(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
              glm::vec4 colour = kPanel, glm::vec2 anchor = {0.5f, 0.5f}, float corner = kCorner);
// A full-screen backdrop: the night colour with a lighter band across the top.
void Backdrop(Entity& canvas);
// A full-screen dim over what lies under a dialog; it fades in each time its panel opens and
// catches the pointer, so clicks stop at it.
UiImage& Shade(Entity& canvas, const std::string& name = "Shade");
// A label; it does not catch the pointer.
Text& Label(Entity& parent, const std::string& name, const std::string& text, glm::vec2 at, glm::vec2 size,
            float fontSize = kBodySize, glm::vec4 colour = kText, TextAlign align = TextAlign::MiddleCenter,
            bool bold = false, glm::vec2 anchor = {0.5f, 0.5f});
// A rounded button with a centred label (child "Label") in the look of its kind.
Button& MakeButton(Entity& parent, const std::string& name, const ButtonDesc& desc);
// The label of a button made by MakeButton.
Text* ButtonLabel(Button& button);
// A horizontal bar: a dark track with a filled image (returned) on top, filled 0..1.
UiImage& FillBar(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 colour,
                 float amount = 0.0f, glm::vec2 anchor = {0.5f, 0.5f});
// A thin bar that keeps running from empty to full in real time while it is on ("working...").
Slider& LoopingBar(Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 colour,
                   float secondsPerRun = 1.6f, glm::vec2 anchor = {0.5f, 0.5f});
// The icon set (assets/ui/make_icons.py): one outlined look for every currency and reward.
enum class IconKind { Gold, Diamond, Xp, Wings, Spins, Star, StarEmpty, Lock };
// The icon's picture, an asset path.
const char* IconSprite(IconKind kind);
// A square icon `size` across; it does not catch the pointer.
UiImage& Icon(Entity& parent, const std::string& name, IconKind kind, glm::vec2 at, float size,
              glm::vec2 anchor = {0.5f, 0.5f});

}  // namespace ui_style
}  // namespace sky
