#pragma once
// A demo panel of the interface toolkit (`skyfarer --scene demo/ui`): buttons, fill bars of each
// method, a slider, a scroll list, a text input and an on-screen joystick on one canvas. The
// screenshot test renders it and checks its pixels, so the numbers below are part of its contract.

#include <glm/glm.hpp>

namespace sky {

class Scene;

namespace ui_demo {
// Reference-space layout (1920 x 1080, y up); panel-local positions are offsets from the centre.
inline constexpr glm::vec4 kBackground{0.08f, 0.12f, 0.20f, 1.0f};
inline constexpr glm::vec4 kPanel{0.16f, 0.22f, 0.34f, 1.0f};
inline constexpr glm::vec4 kTrack{0.10f, 0.10f, 0.12f, 1.0f};
inline constexpr glm::vec4 kHorizontalFill{0.95f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kVerticalFill{0.30f, 0.80f, 0.95f, 1.0f};
inline constexpr glm::vec4 kRadialFill{0.90f, 0.30f, 0.50f, 1.0f};
inline constexpr glm::vec4 kButtonGreen{0.20f, 0.70f, 0.30f, 1.0f};
inline constexpr glm::vec4 kButtonOrange{0.95f, 0.55f, 0.15f, 1.0f};
inline constexpr glm::vec4 kItemA{0.35f, 0.45f, 0.85f, 1.0f};
inline constexpr glm::vec4 kItemB{0.55f, 0.35f, 0.80f, 1.0f};
inline constexpr glm::vec4 kFieldColor{0.96f, 0.96f, 0.96f, 1.0f};

inline constexpr glm::vec2 kPanelSize{1600.0f, 900.0f};
inline constexpr glm::vec2 kButtonPositions[3] = {{-560.0f, 300.0f}, {-560.0f, 170.0f}, {-560.0f, 40.0f}};
inline constexpr glm::vec2 kButtonSize{360.0f, 100.0f};
inline constexpr glm::vec2 kHorizontalBar{0.0f, 300.0f}, kHorizontalBarSize{400.0f, 40.0f};
inline constexpr float kHorizontalAmount = 0.5f;
inline constexpr glm::vec2 kVerticalBar{-120.0f, 80.0f}, kVerticalBarSize{60.0f, 240.0f};
inline constexpr float kVerticalAmount = 0.25f;
inline constexpr glm::vec2 kRadialBar{120.0f, 80.0f}, kRadialBarSize{200.0f, 200.0f};
inline constexpr float kRadialAmount = 0.25f;  // from the top, clockwise: the top-right quarter
inline constexpr glm::vec2 kSlider{0.0f, -120.0f}, kSliderSize{400.0f, 40.0f};
inline constexpr glm::vec2 kList{540.0f, 60.0f}, kListSize{400.0f, 500.0f};
inline constexpr int kListItems = 12;
inline constexpr float kItemHeight = 90.0f, kItemSpacing = 10.0f;
inline constexpr glm::vec2 kField{0.0f, -300.0f}, kFieldSize{600.0f, 90.0f};
inline constexpr glm::vec2 kStick{-560.0f, -250.0f}, kStickSize{220.0f, 220.0f};
}  // namespace ui_demo

// Builds the demo canvas (entity "DemoCanvas", panel "DemoCanvas/Panel/...").
void BuildUiDemo(Scene& scene);

}  // namespace sky
