#include "platform/ui/ui_fonts.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <thread>

namespace sky {
namespace {

// Latin-1, Latin Extended-A, dashes and quotes, bullets and ellipsis, the euro and trade marks. A
// font's glyph index is a dense table up to its highest character, so U+FFFD would cost 65k entries
// in each of the ten baked fonts (4 MB); anything outside the ranges is drawn as '?' instead.
const ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2030, 0x203A,
                                0x20AC, 0x20AC, 0x2122, 0x2122, 0};

std::vector<const ImFont*> AddFace(ImFontAtlas& atlas, const char* path, bool useFile) {
  std::vector<const ImFont*> fonts;
  for (float size : UiFonts::kBakedSizes) {
    ImFontConfig config;
    config.SizePixels = size;
    // One sample horizontally keeps the atlas small; the sizes are close enough apart that
    // drawing scales glyphs by at most 1.5.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    ImFont* font = useFile ? atlas.AddFontFromFileTTF(path, size, &config, kGlyphRanges) : nullptr;
    if (!font) font = atlas.AddFontDefault(&config);
    fonts.push_back(font);
  }
  return fonts;
}

}  // namespace

UiFonts& UiFonts::Shared() {
  static UiFonts fonts;  // a caller arriving while another builds it waits for it
  return fonts;
}

void UiFonts::BuildAhead() {
  // Joined at exit, so the atlas is never torn down while it is being built.
  static std::jthread builder([] { Shared(); });
}

UiFonts::UiFonts() {
  const bool haveRegular = std::filesystem::exists(kRegularPath);
  const bool haveBold = std::filesystem::exists(kBoldPath);
  if (!haveRegular) spdlog::warn("ui: font {} is missing; using the built-in font", kRegularPath);
  if (haveRegular && !haveBold)
    spdlog::warn("ui: font {} is missing; bold text uses the regular face", kBoldPath);
  fallback_ = !haveRegular;
  atlas_.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  regular_ = AddFace(atlas_, kRegularPath, haveRegular);
  bold_ = haveBold ? AddFace(atlas_, kBoldPath, true) : regular_;
  // Builds the glyphs now, so headless runs can measure text.
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas_.GetTexDataAsAlpha8(&pixels, &width, &height);
  // The glyphs are baked; the font files' bytes (most of the atlas's memory) are not needed again.
  atlas_.ClearInputData();
}

const ImFont* UiFonts::Pick(bool bold, float pixelSize) const {
  const auto& fonts = bold ? bold_ : regular_;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if (kBakedSizes[i] >= pixelSize) return fonts[i];
  }
  return fonts.back();
}

}  // namespace sky
