#pragma once
// A 2D texture: RGBA8 pixels on the CPU, uploaded by the renderer when first drawn (and again when
// its version changes). Files are decoded on first use, so headless runs that never draw never
// decode. A missing or undecodable file becomes a magenta-and-black checker and logs one line.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace sky {

enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
  // Shared per path: loading the same asset twice gives the same texture.
  static std::shared_ptr<Texture> Load(const std::string& assetPath);
  // Makes Load(name) paint its pixels with `paint` (width, height, rows top to bottom, 4 bytes a
  // pixel) the first time they are needed, instead of reading a file: pictures drawn from game
  // data, which runs that draw nothing never paint. Register before the first Load of `name`.
  struct Painted {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba{};
  };
  static void RegisterPainter(const std::string& name, std::function<Painted()> paint);
  // Pixels given by the caller (rows top to bottom, 4 bytes each).
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name = "pixels");
  // A 1x1 texture of one colour (components 0..1).
  static std::shared_ptr<Texture> Solid(const glm::vec4& color, std::string name = "solid");

  const std::string& Name() const { return name_; }
  // Decodes the file on first call.
  int Width();
  int Height();
  const std::vector<std::uint8_t>& Pixels();
  // True when the file was missing or bad and the checker stands in for it (decodes on first call).
  bool IsPlaceholder();
  std::uint64_t Version() const { return version_; }

  TextureWrap wrap = TextureWrap::Repeat;
  bool smooth = true;  // linear filtering with mipmaps; false: nearest (pixel art, UI glyphs)

  // Replaces the pixels (procedural textures); asks for a re-upload.
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

  // The placeholder's pixels: 8x8 cells of magenta and black over 64x64.
  static std::vector<std::uint8_t> PlaceholderPixels(int& width, int& height);

private:
  void EnsureDecoded();

  std::string name_;
  std::string assetPath_;             // empty for procedural textures
  std::function<Painted()> painter_;  // registered pictures: painted instead of read
  bool decoded_ = false;
  bool placeholder_ = false;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace sky
