#pragma once
// A label: UTF-8 text in the interface's sans face, aligned inside its rectangle, optionally
// wrapped at word boundaries and optionally shrunk or grown to the largest size that fits.

#include <glm/glm.hpp>
#include <string>

#include "platform/ui/ui_graphic.h"

namespace sky {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public UiGraphic {
public:
  std::string text;        // UTF-8
  float fontSize = 36.0f;  // reference units (line height)
  bool bold = false;
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;      // break lines to the rectangle's width
  bool bestFit = false;  // use the largest whole size in [minSize, maxSize] that fits
  float minSize = 10.0f;
  float maxSize = 72.0f;

  Text() { raycastTarget = false; }  // labels sit on buttons; the button takes the pointer

  // The size the text is drawn at (fontSize, or the best fit for the rectangle of the last layout).
  float ResolvedSize() const;
  // Width and height at the resolved size, wrapped to the rectangle when wrap is set.
  glm::vec2 MeasuredSize() const;

  void Draw(UiDrawContext& context) override;

private:
  float BestFitSize(glm::vec2 box) const;

  // Best fit is a search; remember its inputs so unchanged text costs nothing.
  mutable std::string fitText_;
  mutable glm::vec2 fitBox_{-1.0f};
  mutable float fitMin_ = 0.0f, fitMax_ = 0.0f, fitSize_ = 0.0f;
  mutable bool fitWrap_ = false, fitBold_ = false;
};

}  // namespace sky
