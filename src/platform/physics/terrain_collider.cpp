/*
 * Turns a grid of height samples into a static Bullet height field, and answers height queries on
 * that grid without asking the physics engine. BuildShape copies the samples into the shape data,
 * while HeightAt and HighestIn read desc_ through Sample. The two paths must agree on cell
 * spacing, on the cells' diagonal and on missing samples counting as 0, or queries would drift
 * from what bodies collide with. Queries use only the entity's position, as the grid's corner.
 */
#include "platform/physics/terrain_collider.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics_internal.h"
#include "platform/physics/terrain_shape.h"
#include "platform/scene/entity.h"

namespace sky {

using namespace physics_internal;

TerrainCollider::TerrainCollider(TerrainDesc desc)
    : Collider({false, desc.friction, 0.0f}), desc_(std::move(desc)) {}

float TerrainCollider::Sample(int x, int z) const {
  x = std::clamp(x, 0, desc_.columns - 1);
  z = std::clamp(z, 0, desc_.rows - 1);
  // Widened before the multiplication, so a large grid's index cannot overflow int.
  const std::size_t i = static_cast<std::size_t>(z) * desc_.columns + x;
  return i < desc_.heights.size() ? desc_.heights[i] : 0.0f;
}

float TerrainCollider::HeightAt(const glm::vec3& worldPoint) const {
  if (desc_.columns < 2 || desc_.rows < 2) return GetTransform().Position().y;
  const glm::vec3 origin = GetTransform().Position();
  const float cellX = desc_.size.x / (desc_.columns - 1);
  const float cellZ = desc_.size.y / (desc_.rows - 1);
  const float gx = std::clamp((worldPoint.x - origin.x) / cellX, 0.0f, static_cast<float>(desc_.columns - 1));
  const float gz = std::clamp((worldPoint.z - origin.z) / cellZ, 0.0f, static_cast<float>(desc_.rows - 1));
  // Stops one short of the last sample so that x + 1 stays on the grid: with 5 columns, gx = 4
  // gives x = 3 and fx = 1, which is exactly the last sample.
  const int x = std::min(static_cast<int>(gx), desc_.columns - 2);
  const int z = std::min(static_cast<int>(gz), desc_.rows - 2);
  const float fx = gx - x;
  const float fz = gz - z;
  // Each triangle is interpolated from its right-angled corner. With heights 0, 10, 20, 40 in this
  // order, fx = 0.75 and fz = 0.5 fall in the far triangle: 40 + 0.25 * (20 - 40) + 0.5 * (10 -
  // 40) = 20.
  const float h00 = Sample(x, z), h10 = Sample(x + 1, z), h01 = Sample(x, z + 1), h11 = Sample(x + 1, z + 1);
  // Each cell is split along the diagonal from (x+1, z) to (x, z+1), as the physics shape is.
  const float h = fx + fz <= 1.0f ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                                  : h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
  return origin.y + h;
}

float TerrainCollider::HighestIn(glm::vec2 lo, glm::vec2 hi) const {
  constexpr float kNone = -std::numeric_limits<float>::infinity();
  if (desc_.columns < 2 || desc_.rows < 2) return kNone;
  const glm::vec3 origin = GetTransform().Position();
  const glm::vec2 cell{desc_.size.x / (desc_.columns - 1), desc_.size.y / (desc_.rows - 1)};
  const glm::vec2 from = (lo - glm::vec2(origin.x, origin.z)) / cell;
  const glm::vec2 to = (hi - glm::vec2(origin.x, origin.z)) / cell;
  const glm::vec2 last{static_cast<float>(desc_.columns - 1), static_cast<float>(desc_.rows - 1)};
  // Written as a negated conjunction so that a NaN bound also counts as off the grid, before any
  // conversion to int.
  if (!(to.x >= 0.0f && to.y >= 0.0f && from.x <= last.x && from.y <= last.y)) return kNone;
  const int x0 = static_cast<int>(std::floor(std::max(from.x, 0.0f)));
  const int z0 = static_cast<int>(std::floor(std::max(from.y, 0.0f)));
  // Rounding outwards takes in the corners of partly covered cells: a span from 1.2 to 2.5 reads
  // samples 1 to 3.
  const int x1 = static_cast<int>(std::ceil(std::min(to.x, last.x)));
  const int z1 = static_cast<int>(std::ceil(std::min(to.y, last.y)));
  float highest = kNone;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float h = Sample(x, z);
      highest = std::max(highest, std::isfinite(h) ? h : 0.0f);  // as the physics shape reads it
    }
  }
  return origin.y + highest;
}

std::unique_ptr<ShapeData> TerrainCollider::BuildShape(const glm::vec3&) const {
  // The negated size tests reject NaN as well as zero and negative sizes.
  if (desc_.columns < 2 || desc_.rows < 2 || !(desc_.size.x > 0.0f) || !(desc_.size.y > 0.0f)) {
    spdlog::error(
        "physics: terrain on '{}' needs at least 2 x 2 samples and a positive size (has {} x {}, size {} x "
        "{})",
        GetEntity().Name(), desc_.columns, desc_.rows, desc_.size.x, desc_.size.y);
    return nullptr;
  }
  auto data = std::make_unique<ShapeData>();
  const std::size_t count = static_cast<std::size_t>(desc_.columns) * desc_.rows;
  data->heights.resize(count, 0.0f);
  float lo = 0.0f, hi = 0.0f;
  bool first = true;
  for (std::size_t i = 0; i < count; ++i) {
    float h = i < desc_.heights.size() ? desc_.heights[i] : 0.0f;
    if (!std::isfinite(h)) h = 0.0f;
    data->heights[i] = h;
    // The first sample seeds both bounds; starting from 0 would give a terrain spanning 50 to 80 a
    // lowest point of 0 and a centre of 40 instead of 65.
    lo = first ? h : std::min(lo, h);
    hi = first ? h : std::max(hi, h);
    first = false;
  }
  if (desc_.heights.size() != count) {
    spdlog::error("physics: terrain on '{}' has {} height samples for a {} x {} grid; the rest read as 0",
                  GetEntity().Name(), desc_.heights.size(), desc_.columns, desc_.rows);
  }
  // The shape keeps this pointer, so data->heights must not be resized from here on and must
  // outlive the shape.
  auto shape = std::make_unique<TerrainShape>(desc_.columns, desc_.rows, data->heights.data(), lo, hi);
  shape->setLocalScaling(
      btVector3(desc_.size.x / (desc_.columns - 1), 1.0f, desc_.size.y / (desc_.rows - 1)));
  // The library centres the field on its origin, halfway between the lowest and highest sample.
  data->offset = btTransform(btQuaternion::getIdentity(),
                             btVector3(desc_.size.x * 0.5f, 0.5f * (lo + hi), desc_.size.y * 0.5f));
  data->shape = std::move(shape);
  data->staticOnly = true;
  // HeightAt and HighestIn apply no rotation, so a turned shape would disagree with them.
  data->ignoreRotation = true;
  return data;
}

}  // namespace sky
