#pragma once
// Small UTF-8 helpers for text entry: positions counted in characters (code points), invalid
// input repaired rather than trusted.

#include <cstddef>
#include <string>
#include <string_view>

namespace sky::utf8 {

// Number of code points in valid UTF-8.
std::size_t Length(std::string_view text);
// Byte offset of code point `index` (the size when index is at or past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index);
// Well-formed UTF-8 with control characters (below U+0020, and U+007F) removed; malformed or
// overlong sequences, surrogates and values above U+10FFFF are dropped.
std::string Sanitize(std::string_view text);
// The first `count` code points of valid UTF-8.
std::string_view Prefix(std::string_view text, std::size_t count);

}  // namespace sky::utf8
