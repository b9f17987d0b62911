/*
 * Builds a grid of heights from one value or from a grey-scale image, and answers height and slope
 * queries on it. The queries stack: NormalAt differences four HeightAt results and HeightAt blends
 * four Sample reads, so the clamping in those two also covers positions off the terrain. Neither
 * factory calls Validate; the caller runs it to learn whether a grid is usable.
 */
#include "platform/render/height_field.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "platform/app/asset_paths.h"

namespace sky {

HeightField HeightField::Flat(int columns, int rows, float cellSize, float height) {
  HeightField field;
  field.columns = columns;
  field.rows = rows;
  field.cellSize = cellSize;
  // Negative sizes count as 0 here, as a cast to size_t would turn them into a huge allocation.
  // The fields keep the sizes as given, so Validate still rejects them.
  field.heights.assign(
      static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0)), height);
  return field;
}

HeightField HeightField::FromImage(const std::string& assetPath, float cellSize, float maxHeight) {
  const std::vector<unsigned char> bytes = AssetPaths::ReadBytes(assetPath);
  const std::string fileName = AssetPaths::Resolve(assetPath).string();
  int width = 0, height = 0, channels = 0;
  // The last argument asks for one channel, so data holds exactly width · height samples. 8-bit
  // images are widened to the full 16-bit range (255 becomes 65535), which lets one divisor serve
  // both depths.
  stbi_us* data =
      stbi_load_16_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 1);
  if (!data) throw AssetError(fmt::format("height map unreadable: {} ({})", fileName, stbi_failure_reason()));
  if (width < 2 || height < 2) {
    stbi_image_free(data);
    throw AssetError(
        fmt::format("height map {} is {}x{}; it needs at least 2x2 samples", fileName, width, height));
  }
  HeightField field;
  field.columns = width;
  field.rows = height;
  field.cellSize = cellSize;
  field.heights.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < field.heights.size(); ++i)
    field.heights[i] = static_cast<float>(data[i]) / 65535.0f * maxHeight;
  stbi_image_free(data);
  return field;
}

std::string HeightField::Validate() const {
  if (columns < 2 || rows < 2)
    return fmt::format("{}x{} samples; a surface needs at least 2x2", columns, rows);
  // Written as a negated comparison so that NaN fails too.
  if (!(cellSize > 0.0f)) return fmt::format("cell size {} is not positive", cellSize);
  if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
    return fmt::format("{} heights for {}x{} samples", heights.size(), columns, rows);
  }
  for (float h : heights) {
    if (!std::isfinite(h)) return "a height is not a finite number";
  }
  return {};
}

float HeightField::Sample(int x, int z) const {
  // std::clamp needs its low bound not above its high one, so an empty grid has to leave before
  // columns - 1 is used.
  if (heights.empty() || columns <= 0 || rows <= 0) return 0.0f;
  x = std::clamp(x, 0, columns - 1);
  z = std::clamp(z, 0, rows - 1);
  return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(x)];
}

float HeightField::HeightAt(float localX, float localZ) const {
  if (heights.empty() || !(cellSize > 0.0f)) return 0.0f;
  // With cellSize 2, localX 5 gives gx 2.5: column 2, blended halfway to column 3. On the last
  // column x0 + 1 lies off the grid, but Sample clamps it back and fx is 0.
  const float gx = std::clamp(localX / cellSize, 0.0f, static_cast<float>(columns - 1));
  const float gz = std::clamp(localZ / cellSize, 0.0f, static_cast<float>(rows - 1));
  const int x0 = static_cast<int>(std::floor(gx)), z0 = static_cast<int>(std::floor(gz));
  const float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
  const float h00 = Sample(x0, z0), h10 = Sample(x0 + 1, z0), h01 = Sample(x0, z0 + 1),
              h11 = Sample(x0 + 1, z0 + 1);
  return glm::mix(glm::mix(h00, h10, fx), glm::mix(h01, h11, fx), fz);
}

// Central differences over one cell each way. Slopes are dx / 2d and dz / 2d; scaling the normal
// by 2d avoids the division. Ground rising 1 per cell of size 1 gives (-2, 2, 0) before
// normalizing. cellSize must be positive, or the vector has no length.
glm::vec3 HeightField::NormalAt(float localX, float localZ) const {
  const float d = cellSize;
  const float dx = HeightAt(localX + d, localZ) - HeightAt(localX - d, localZ);
  const float dz = HeightAt(localX, localZ + d) - HeightAt(localX, localZ - d);
  return glm::normalize(glm::vec3(-dx, 2.0f * d, -dz));
}

}  // namespace sky
