/*
 * Splits text into lines with ImGui's font metrics and measures them. Lines are byte ranges into
 * the caller's text, so nothing is copied, and drawing and measuring share the same breaking
 * rules.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace sky {

float MeasureRun(const ImFont& font, float size, std::string_view run) {
  if (run.empty()) return 0.0f;
  return font.CalcTextSizeA(size, FLT_MAX, 0.0f, run.data(), run.data() + run.size()).x;
}

std::vector<TextLine> BreakLines(const ImFont& font, float size, float wrapWidth, std::string_view text) {
  std::vector<TextLine> lines;
  const char* const start = text.data();
  const char* s = start;
  const char* const end = start + text.size();
  // ImGui's word wrap takes a scale relative to the font's own size: 36 with a FontSize of 18
  // gives 2.
  const float scale = size / font.FontSize;
  // Each pass adds one line, so empty text still gives one empty line and "abc\n" gives two.
  while (true) {
    const char* lineEnd = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
    if (!lineEnd) lineEnd = end;
    const char* breakAt = lineEnd;
    if (wrapWidth > 0.0f && s < lineEnd) {
      breakAt = font.CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth);
      // A single word wider than the line still advances by at least one character.
      if (breakAt == s) breakAt = s + 1;
      while (breakAt < lineEnd && (static_cast<unsigned char>(*breakAt) & 0xC0) == 0x80) ++breakAt;
    }
    // Trailing blanks at a wrap do not count towards the width.
    const char* visibleEnd = breakAt;
    if (breakAt != lineEnd) {
      while (visibleEnd > s && (visibleEnd[-1] == ' ' || visibleEnd[-1] == '\t')) --visibleEnd;
    }
    lines.push_back({static_cast<std::size_t>(s - start), static_cast<std::size_t>(visibleEnd - start),
                     MeasureRun(font, size, std::string_view(s, static_cast<std::size_t>(visibleEnd - s)))});
    // Reaching lineEnd finishes a paragraph; otherwise the rest of it continues on the next line
    // without the blanks at the break.
    if (breakAt == lineEnd) {
      if (lineEnd == end) break;
      s = lineEnd + 1;  // past the newline
    } else {
      s = breakAt;
      while (s < lineEnd && (*s == ' ' || *s == '\t')) ++s;
    }
  }
  return lines;
}

glm::vec2 MeasureText(const ImFont& font, float size, float wrapWidth, std::string_view text) {
  const auto lines = BreakLines(font, size, wrapWidth, text);
  float width = 0.0f;
  for (const TextLine& line : lines) width = std::max(width, line.width);
  // Two lines at size 36 are 72 high, and empty text is 36 high.
  return {width, size * static_cast<float>(lines.size())};
}

}  // namespace sky
