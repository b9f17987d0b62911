/*
 * Holds RGBA textures whose pixels come from memory, from a registered painter or from an asset
 * file. Load only notes the path and the painter; the work waits until the size, the pixels or the
 * placeholder state is first asked for. Textures loaded by path are shared through a cache. Bad
 * input ends in a logged error and a checkered placeholder, so callers still get a picture to
 * draw.
 */
#include "platform/render/texture.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <map>

#include "platform/app/asset_paths.h"

namespace sky {
namespace {

// Weak pointers let a texture go when its last user does; the next Load of that path then makes a
// new one and overwrites the stale entry.
std::map<std::string, std::weak_ptr<Texture>>& Cache() {
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  return cache;
}

// Being local to the function, the map is made on first use, so painters can be registered even
// during static initialisation.
std::map<std::string, std::function<Texture::Painted()>>& Painters() {
  static std::map<std::string, std::function<Texture::Painted()>> painters;
  return painters;
}

}  // namespace

void Texture::RegisterPainter(const std::string& name, std::function<Painted()> paint) {
  Painters()[name] = std::move(paint);
}

std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
  auto& cache = Cache();
  if (auto it = cache.find(assetPath); it != cache.end()) {
    if (auto existing = it->second.lock()) return existing;
  }
  auto texture = std::make_shared<Texture>();
  texture->name_ = assetPath;
  texture->assetPath_ = assetPath;
  // The painter is copied in here and wins over a file of the same path. One registered later does
  // not reach a texture that already exists.
  if (auto painter = Painters().find(assetPath); painter != Painters().end())
    texture->painter_ = painter->second;
  cache[assetPath] = texture;
  return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name) {
  auto texture = std::make_shared<Texture>();
  texture->name_ = std::move(name);
  texture->SetPixels(width, height, std::move(rgba));
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& color, std::string name) {
  // Adding 0.5 makes the cast to a byte round to nearest: 0.5 becomes 128, and 1.0 becomes 255.5,
  // which is cut to 255.
  const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  return FromPixels(1, 1,
                    {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                     static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)},
                    std::move(name));
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    spdlog::error("texture '{}': {} bytes do not make {}x{} RGBA pixels; using the placeholder", name_,
                  rgba.size(), width, height);
    // Replaces width and height with 64, so the message above has to be logged first to show the
    // sizes the caller gave.
    rgba = PlaceholderPixels(width, height);
    placeholder_ = true;
  } else {
    placeholder_ = false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  // Marks the pixels as final, so EnsureDecoded will not load a file or run a painter over them.
  decoded_ = true;
  ++version_;
}

std::vector<std::uint8_t> Texture::PlaceholderPixels(int& width, int& height) {
  width = height = 64;
  std::vector<std::uint8_t> pixels(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Squares are 8 pixels wide: x = 0 and x = 8 in the top row give sums 0 and 1, so magenta
      // and then black.
      const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  return pixels;
}

void Texture::EnsureDecoded() {
  if (decoded_) return;
  // Set before the attempt, so a missing or unreadable picture is tried and logged once, not at
  // every access.
  decoded_ = true;
  if (painter_) {
    Painted picture = painter_();
    if (picture.width > 0 && picture.height > 0 &&
        picture.rgba.size() ==
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
      width_ = picture.width;
      height_ = picture.height;
      pixels_ = std::move(picture.rgba);
      ++version_;
      return;
    }
    spdlog::error("texture {}: its painter gave no usable picture; drawn as a placeholder", name_);
    pixels_ = PlaceholderPixels(width_, height_);
    placeholder_ = true;
    ++version_;
    return;
  }
  try {
    const std::vector<unsigned char> bytes = AssetPaths::ReadBytes(assetPath_);
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image return four channels whatever the file holds, which the size of
    // the copy below relies on.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data) {
      pixels_.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
      stbi_image_free(data);
      width_ = w;
      height_ = h;
      ++version_;
      return;
    }
    spdlog::error("texture unreadable: {} ({}); drawn as a placeholder",
                  AssetPaths::Resolve(assetPath_).string(), stbi_failure_reason());
  } catch (const AssetError& error) {
    spdlog::error("{}; drawn as a placeholder", error.what());
  }
  // Reached both when the file cannot be read and when its bytes cannot be decoded.
  pixels_ = PlaceholderPixels(width_, height_);
  placeholder_ = true;
  ++version_;
}

int Texture::Width() {
  EnsureDecoded();
  return width_;
}

int Texture::Height() {
  EnsureDecoded();
  return height_;
}

const std::vector<std::uint8_t>& Texture::Pixels() {
  EnsureDecoded();
  return pixels_;
}

bool Texture::IsPlaceholder() {
  EnsureDecoded();
  return placeholder_;
}

}  // namespace sky
