/*
 * Builds the catalog and the layouts from one JSON root and keeps the pair in a function-local
 * static, filled on the first call.
 */
#include "content/level_file.h"

#include <spdlog/spdlog.h>

#include <optional>

#include "platform/app/asset_paths.h"

namespace sky {

LevelFile LevelFile::Read(const data::DataNode& root) {
  return LevelFile{LevelCatalog::Read(root), LevelLayouts::Read(root)};
}

const LevelFile* SharedLevelFile() {
  // A failed read is stored too, as an empty optional, so later calls return null without reading
  // again.
  static const std::optional<LevelFile> levels = []() -> std::optional<LevelFile> {
    const auto file = AssetPaths::Resolve("data/levels.json");
    try {
      const nlohmann::json document = data::ReadJsonFile(file);
      return LevelFile::Read(data::DataNode(document, file.string()));
    } catch (const std::exception& error) {
      spdlog::error("levels: {}; there are no levels to list or fly", error.what());
      return std::nullopt;
    }
  }();
  return levels ? &*levels : nullptr;
}

}  // namespace sky
