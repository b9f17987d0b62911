/*
 * Decodes a grid of 16-bit samples into heights in metres and answers height, normal and bounds
 * queries on it. Load turns the file's bytes into samples and passes them to FromSamples, which
 * does the scaling and finds the extremes. NormalAt relies on HeightAt, which relies on Sample,
 * and the last two clamp to the grid, so positions outside it still get an answer.
 */
#include "content/data/height_field.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "content/data/data_error.h"

namespace sky::data {

TerrainHeightField TerrainHeightField::FromSamples(const std::vector<std::uint16_t>& samples,
                                                   const TerrainData& terrain) {
  // HeightAt blends between neighbouring samples and uses columns_ - 2 and rows_ - 2 as its last
  // cell, so one row or column would not do. This also guarantees a non-empty array for
  // minmax_element below.
  if (terrain.samplesX < 2 || terrain.samplesZ < 2)
    throw DataError(terrain.heightFile, "", "a height field needs at least 2 x 2 samples");
  const std::size_t expected = std::size_t(terrain.samplesX) * std::size_t(terrain.samplesZ);
  if (samples.size() != expected)
    throw DataError(
        terrain.heightFile, "",
        "expected " + std::to_string(expected) + " samples, found " + std::to_string(samples.size()));
  TerrainHeightField field;
  field.columns_ = terrain.samplesX;
  field.rows_ = terrain.samplesZ;
  field.size_ = terrain.size;
  field.spacing_ = terrain.Spacing();
  field.heights_.resize(expected);
  for (std::size_t i = 0; i < expected; ++i)
    field.heights_[i] = terrain.heightBase + float(samples[i]) * terrain.heightStep;
  const auto [lowest, highest] = std::minmax_element(field.heights_.begin(), field.heights_.end());
  field.minHeight_ = *lowest;
  field.maxHeight_ = *highest;
  return field;
}

TerrainHeightField TerrainHeightField::Load(const std::filesystem::path& file, const TerrainData& terrain) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string(), "", "cannot open the height file");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t expected = std::size_t(terrain.samplesX) * std::size_t(terrain.samplesZ) * 2;
  if (bytes.size() != expected)
    throw DataError(file.string(), "",
                    "expected " + std::to_string(expected) + " bytes for " +
                        std::to_string(terrain.samplesX) + " x " + std::to_string(terrain.samplesZ) +
                        " samples, found " + std::to_string(bytes.size()));
  std::vector<std::uint16_t> samples(expected / 2);
  // Joins the bytes low one first whatever the machine's own byte order: 0x34 then 0x12 gives
  // 0x1234.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = std::uint16_t(bytes[2 * i] | (std::uint16_t(bytes[2 * i + 1]) << 8));
  // Works on a copy whose heightFile is the path really read, so errors from FromSamples name that
  // file.
  TerrainData named = terrain;
  named.heightFile = file.string();
  return FromSamples(samples, named);
}

float TerrainHeightField::Sample(int column, int row) const {
  column = std::clamp(column, 0, columns_ - 1);
  row = std::clamp(row, 0, rows_ - 1);
  return heights_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)];
}

// Example with 11 columns 10 m apart over 100 m: x = 12 gives gx = 6.2, so cell 6 with fx = 0.2.
// At x = 50, gx is 10, but the cell is held at 9 with fx = 1, which yields the last column without
// reading past it.
float TerrainHeightField::HeightAt(float x, float z) const {
  const float gx = std::clamp((x + size_.x * 0.5f) / spacing_.x, 0.0f, float(columns_ - 1));
  const float gz = std::clamp((z + size_.y * 0.5f) / spacing_.y, 0.0f, float(rows_ - 1));
  const int c = std::min(int(gx), columns_ - 2);
  const int r = std::min(int(gz), rows_ - 2);
  const float fx = gx - float(c);
  const float fz = gz - float(r);
  const float h00 = Sample(c, r);
  const float h10 = Sample(c + 1, r);
  const float h01 = Sample(c, r + 1);
  const float h11 = Sample(c + 1, r + 1);
  return (h00 * (1.0f - fx) + h10 * fx) * (1.0f - fz) + (h01 * (1.0f - fx) + h11 * fx) * fz;
}

// For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz). The fixed 1 means the vector
// can't have zero length; a slope of 1 along x gives about (-0.71, 0.71, 0).
glm::vec3 TerrainHeightField::NormalAt(float x, float z) const {
  const float dx = (HeightAt(x + spacing_.x, z) - HeightAt(x - spacing_.x, z)) / (2.0f * spacing_.x);
  const float dz = (HeightAt(x, z + spacing_.y) - HeightAt(x, z - spacing_.y)) / (2.0f * spacing_.y);
  return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

// Positions exactly on the border count as inside.
bool TerrainHeightField::Contains(float x, float z) const {
  return std::abs(x) <= size_.x * 0.5f && std::abs(z) <= size_.y * 0.5f;
}

}  // namespace sky::data
