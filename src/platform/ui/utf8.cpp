/*
 * Counts, slices and cleans UTF-8 text by code point. Sanitize is the function that decodes: it
 * walks the bytes with SequenceLength and copies out the sequences that pass. Length, ByteOffset
 * and Prefix only skip continuation bytes and validate nothing, so they rely on text that is
 * already well formed.
 */
#include "platform/ui/utf8.h"

namespace sky::utf8 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at text[i], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  char32_t value = 0;
  if (c < 0x80) {
    codePoint = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    length = 2;
    value = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    value = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    value = c & 0x07;
  } else {
    return 0;
  }
  // Tested before the loop, so a sequence cut off by the end of the text is rejected without
  // reading past it.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(next)) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by length: the smallest value that needs that many bytes. C0 80 decodes to 0, below
  // 0x80 for two bytes, so it is rejected as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

}  // namespace

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) {
    if (!IsContinuation(c)) ++count;
  }
  return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // For a one-byte, a two-byte and another one-byte character, index 2 returns offset 3.
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

std::string Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t codePoint = 0;
    const std::size_t length = SequenceLength(text, i, codePoint);
    if (length == 0) {
      ++i;  // drop one bad byte and resynchronise
      continue;
    }
    if (codePoint >= 0x20 && codePoint != 0x7F) out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string_view Prefix(std::string_view text, std::size_t count) {
  return text.substr(0, ByteOffset(text, count));
}

}  // namespace sky::utf8
