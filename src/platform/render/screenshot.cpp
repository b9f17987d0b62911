/*
 * Copies the GL framebuffer into an RGBA image and encodes it as PNG. ReadFramebuffer needs a
 * current GL context and uses FlipRows to give WritePng the row order it expects.
 */
#include "platform/render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace sky {

void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  if (rgba.size() < row * static_cast<std::size_t>(height)) return;
  // With height 5 this swaps rows 0 and 4, then 1 and 3, and leaves row 2 alone.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
  }
}

Image ReadFramebuffer(const glm::ivec2& size) {
  Image image;
  image.width = std::max(size.x, 0);
  image.height = std::max(size.y, 0);
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  if (image.rgba.empty()) return image;
  // At a pack alignment of 8, rows of odd width would be padded, and the buffer has no room for
  // that.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  FlipRows(image.rgba, image.width, image.height);
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<std::size_t>(image.width * image.height) * 4) {
    error = "nothing to write to " + path.string();
    return false;
  }
  std::error_code ec;
  // A failure here does not stop the write; ec only adds its reason to the message if the write
  // fails too.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    error = "cannot write screenshot " + path.string() + (ec ? " (" + ec.message() + ")" : "");
    return false;
  }
  return true;
}

}  // namespace sky
