/*
 * Measures a label in reference units and draws it in pixels. Drawing resolves the font size,
 * scales it to pixels, breaks the text into lines at that pixel size and places each line by the
 * alignment. With bestFit on, the size comes from a search over whole sizes, kept in mutable
 * members until the text, the box or a setting the search reads changes.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_rect.h"

namespace sky {
namespace {

// The enum runs row by row, three to a row, so the remainder is the column and the quotient the
// row. MiddleRight is 5: x = 2 * 0.5 = 1, y = 1 * 0.5 = 0.5. Reordering TextAlign would break
// this.
glm::vec2 AlignmentFactors(TextAlign align) {
  const int i = static_cast<int>(align);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};  // x: 0 left; y: 0 top
}

const UiRect* RectOf(const Component& c) { return c.GetEntity().GetComponent<UiRect>(); }

}  // namespace

float Text::BestFitSize(glm::vec2 box) const {
  if (fitText_ == text && fitBox_ == box && fitMin_ == minSize && fitMax_ == maxSize && fitWrap_ == wrap &&
      fitBold_ == bold) {
    return fitSize_;
  }
  const ImFont& font = *UiFonts::Shared().Measuring(bold);
  auto fits = [&](float size) {
    const glm::vec2 m = MeasureText(font, size, wrap ? box.x : 0.0f, text);
    return m.x <= box.x + 0.01f && m.y <= box.y + 0.01f;
  };
  int lo = static_cast<int>(std::ceil(minSize));
  int hi = static_cast<int>(std::floor(maxSize));
  // Binary search for the largest size that fits: between 10 and 72 it tries 41 first, then 57 if
  // 41 fits. When nothing fits, the smallest whole size stays and the text overflows the box.
  int best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (fits(static_cast<float>(mid))) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  fitText_ = text;
  fitBox_ = box;
  fitMin_ = minSize;
  fitMax_ = maxSize;
  fitWrap_ = wrap;
  fitBold_ = bold;
  fitSize_ = static_cast<float>(best);
  return fitSize_;
}

float Text::ResolvedSize() const {
  if (!bestFit) return fontSize;
  const UiRect* rect = RectOf(*this);
  if (!rect || !rect->HasLayout()) return fontSize;
  return BestFitSize(rect->Size());
}

glm::vec2 Text::MeasuredSize() const {
  const UiRect* rect = RectOf(*this);
  const float wrapWidth = wrap && rect && rect->HasLayout() ? rect->Size().x : 0.0f;
  return MeasureText(*UiFonts::Shared().Measuring(bold), ResolvedSize(), wrapWidth, text);
}

void Text::Draw(UiDrawContext& context) {
  if (text.empty()) return;
  const glm::vec4 drawColor = DrawColor(context.Alpha());
  if (drawColor.a <= 0.0f) return;
  const glm::vec2 scale = context.PixelScale();
  const float pixelSize = ResolvedSize() * scale.y;
  if (pixelSize < 1.0f) return;
  const UiBox& box = context.Box();
  const ImFont& font = *context.Fonts().Pick(bold, pixelSize);
  const auto lines = BreakLines(font, pixelSize, wrap ? box.Size().x : 0.0f, text);
  const glm::vec2 align = AlignmentFactors(alignment);
  const float totalHeight = pixelSize * static_cast<float>(lines.size());
  float y = box.min.y + (box.Size().y - totalHeight) * align.y;
  const ImU32 col = UiDrawColor(drawColor);
  for (const TextLine& line : lines) {
    const float x = box.min.x + (box.Size().x - line.width) * align.x;
    // An empty line draws nothing but still moves y down by one line.
    if (line.end > line.begin) {
      context.List().AddText(&font, pixelSize, {std::round(x), std::round(y)}, col, text.data() + line.begin,
                             text.data() + line.end);
    }
    y += pixelSize;
  }
}

}  // namespace sky
