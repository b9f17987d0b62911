/*
 * Builds a font atlas once, on construction, and then turns drawing into draw data frame by frame.
 * Begin resets the requested layers, callers draw into them through Layer, and Finish gathers the
 * list pointers and vertex totals into one ImDrawData. The layers share one ImDrawListSharedData,
 * which takes its font and texture coordinates from the atlas. Finish's result points into
 * listPointers_, which the next Begin refills.
 */
#include "platform/render/draw_canvas.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/app/asset_paths.h"

namespace sky {

std::string FindSansFontFile() {
  // With an error code passed in, is_regular_file answers false on a file system error instead of
  // throwing.
  std::error_code error;
  const auto bundled = AssetPaths::Resolve("fonts/DejaVuSans.ttf");
  if (std::filesystem::is_regular_file(bundled, error)) return bundled.string();
  const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::is_regular_file(system, error)) return system.string();
  return {};
}

DrawCanvas::DrawCanvas(const CanvasFontDesc& desc) {
  std::string file = desc.fontFile.empty() ? FindSansFontFile() : AssetPaths::Resolve(desc.fontFile).string();
  std::vector<char> bytes;
  if (!file.empty()) {
    // Read the file ourselves: the atlas's own loader stops the program on a missing file.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    // A file that could not be opened yields no bytes and so ends here too.
    if (bytes.size() < 12) {
      spdlog::error("font unreadable: {}; using the built-in font", file);
      bytes.clear();
    }
  }
  std::vector<float> sizes = desc.sizes.empty() ? std::vector<float>{16.0f} : desc.sizes;
  if (!bytes.empty()) {
    for (float size : sizes) {
      ImFontConfig config;
      config.FontDataOwnedByAtlas = true;
      // The atlas owns and frees each buffer it is given, so every size needs its own IM_ALLOC
      // copy; a shared one would be freed more than once.
      void* copy = IM_ALLOC(bytes.size());
      std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
      // Latin with its supplement covers the game's texts (UTF-8 decoded by the atlas).
      fonts_.push_back(atlas_.AddFontFromMemoryTTF(copy, static_cast<int>(bytes.size()), std::max(size, 4.0f),
                                                   &config, atlas_.GetGlyphRangesDefault()));
    }
    fontSource_ = file;
  }
  // One failed size discards them all, so that fonts_ keeps one entry per requested size, in order
  // and without nulls.
  if (fonts_.empty() || std::find(fonts_.begin(), fonts_.end(), nullptr) != fonts_.end()) {
    atlas_.Clear();
    fonts_.clear();
    for (float size : sizes) {
      ImFontConfig config;
      config.SizePixels = std::max(size, 4.0f);
      fonts_.push_back(atlas_.AddFontDefault(&config));
    }
    fontSource_ = "built-in";
  }
  // Building rasterizes the glyphs and places the white pixel and line textures, so it must come
  // before the shared data copies their coordinates.
  atlas_.Build();
  shared_.Font = fonts_.front();
  shared_.FontSize = fonts_.front()->FontSize;
  shared_.TexUvWhitePixel = atlas_.TexUvWhitePixel;
  shared_.TexUvLines = atlas_.TexUvLines;
  shared_.CurveTessellationTol = 1.25f;
  shared_.SetCircleTessellationMaxError(0.3f);
  shared_.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                         ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
}

DrawCanvas::~DrawCanvas() = default;

ImFont* DrawCanvas::Font(int index) const {
  // With three fonts, index 7 gives the last one and -1 the first.
  return fonts_[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(fonts_.size()) - 1))];
}

void DrawCanvas::Begin(const glm::vec2& displaySize, int layerCount) {
  displaySize_ = displaySize;
  shared_.ClipRectFullscreen = ImVec4(0.0f, 0.0f, displaySize.x, displaySize.y);
  layerCount = std::max(layerCount, 1);
  // Layers are kept between frames; when fewer are asked for, the extra ones stay allocated but
  // are left out of listPointers_.
  while (static_cast<int>(layers_.size()) < layerCount)
    layers_.push_back(std::make_unique<ImDrawList>(&shared_));
  for (int i = 0; i < layerCount; ++i) {
    ImDrawList& list = *layers_[static_cast<std::size_t>(i)];
    list._ResetForNewFrame();
    // The reset empties the texture and clip stacks, so both need a first entry before anything is
    // drawn.
    list.PushTextureID(atlas_.TexID);
    list.PushClipRectFullScreen();
  }
  listPointers_.assign(layerCount, nullptr);
  for (int i = 0; i < layerCount; ++i)
    listPointers_[static_cast<std::size_t>(i)] = layers_[static_cast<std::size_t>(i)].get();
}

// Throws std::out_of_range for an index beyond this frame's layers; a negative one becomes a huge
// unsigned value and throws too.
ImDrawList& DrawCanvas::Layer(int index) { return *listPointers_.at(static_cast<std::size_t>(index)); }

ImDrawData& DrawCanvas::Finish() {
  data_.Clear();
  data_.Valid = true;
  data_.CmdLists = listPointers_.data();
  data_.CmdListsCount = static_cast<int>(listPointers_.size());
  data_.TotalVtxCount = data_.TotalIdxCount = 0;
  for (ImDrawList* list : listPointers_) {
    data_.TotalVtxCount += list->VtxBuffer.Size;
    data_.TotalIdxCount += list->IdxBuffer.Size;
  }
  data_.DisplayPos = ImVec2(0.0f, 0.0f);
  data_.DisplaySize = ImVec2(displaySize_.x, displaySize_.y);
  data_.FramebufferScale = ImVec2(1.0f, 1.0f);
  return data_;
}

}  // namespace sky
