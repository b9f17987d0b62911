#pragma once
// Frame captures: reading the rendered frame back and writing it as PNG.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sky {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

  glm::u8vec4 At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// Reverses the order of the rows (GL reads bottom row first; PNG wants the top row first).
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height);
// The current GL framebuffer's colour, `size` pixels, top row first, alpha forced opaque.
Image ReadFramebuffer(const glm::ivec2& size);
// Writes `image` to `path` (creating missing folders). On failure returns false and sets `error`
// to a message naming the file.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error);

}  // namespace sky
