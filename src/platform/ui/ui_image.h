#pragma once
// A picture or a plain colour over the widget's rectangle. A filled image shows only the part
// given by fillAmount, cut horizontally, vertically or as a pie (radial), which is how progress
// and rating bars are drawn.

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/render/ui_bridge.h"
#include "platform/ui/ui_graphic.h"

namespace sky {

// A per-image override standing in for a material: tints, and optionally swaps the picture.
struct UiMaterial {
  glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
  std::string texture;  // asset path; empty keeps the image's own sprite
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left or Right; vertical: Bottom or Top; radial: where the pie starts.
enum class FillOrigin { Left, Right, Bottom, Top };

class UiImage : public UiGraphic {
public:
  std::string sprite;                        // asset path; empty draws the colour alone
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 of the sprite (v0 at the top)
  std::optional<UiMaterial> material;
  float cornerRadius = 0.0f;  // reference units; plain-colour simple images only

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;  // Radial360: Bottom by default in content
  bool fillClockwise = true;                 // Radial360 only

  // 0..1; values outside are clamped.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void Draw(UiDrawContext& context) override;

private:
  float fillAmount_ = 1.0f;
};

}  // namespace sky
