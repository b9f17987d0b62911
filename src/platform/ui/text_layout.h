#pragma once
// Line breaking and measuring of UTF-8 text with the interface's fonts, in whatever unit `size`
// is given in (reference units for layout, pixels for drawing: the metrics scale linearly).

#include <imgui.h>

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace sky {

struct TextLine {
  std::size_t begin = 0;  // byte offsets into the text
  std::size_t end = 0;
  float width = 0.0f;
};

// Breaks at newlines, and at word boundaries to fit wrapWidth when it is above 0.
std::vector<TextLine> BreakLines(const ImFont& font, float size, float wrapWidth, std::string_view text);
// Width of the widest line and height of all lines (size per line).
glm::vec2 MeasureText(const ImFont& font, float size, float wrapWidth, std::string_view text);
// Width of a run of text on one line.
float MeasureRun(const ImFont& font, float size, std::string_view run);

}  // namespace sky
