/*
 * Turns a fill amount into an outline in the unit square. Straight fills and full shapes become a
 * four-point box; a partial radial fill becomes a pie that starts at the centre and follows the
 * square's edge through the corners it passes. Either way the first point is the hub of the
 * triangle fan, which the area sum relies on.
 */
#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

std::vector<glm::vec2> Box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Where a ray from the centre at `degrees` leaves the unit square.
glm::vec2 EdgePoint(float degrees) {
  const glm::vec2 d{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
  // Stretches the direction until its larger component is 0.5, the distance from centre to side. A
  // unit vector's larger component is at least about 0.7, so this never divides by zero.
  const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return glm::vec2(0.5f) + d * t;
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return 90.0f;
    case FillOrigin::Left:
      return 180.0f;
    case FillOrigin::Bottom:
      return 270.0f;
  }
  return 270.0f;
}

std::vector<glm::vec2> Pie(FillOrigin origin, bool clockwise, float amount) {
  const float start = StartAngle(origin);
  const float sweep = amount * 360.0f;
  const float sign = clockwise ? -1.0f : 1.0f;  // y up: clockwise turns to smaller angles
  std::vector<glm::vec2> fan{{0.5f, 0.5f}, EdgePoint(start)};
  // Corners lie at 45 + 90k degrees; walk them in sweep order so the outline stays exact.
  for (float travelled = 0.0f;;) {
    const float angle = start + sign * travelled;
    float next = clockwise ? std::ceil((angle - 45.0f) / 90.0f - 1.0f) * 90.0f + 45.0f
                           : std::floor((angle - 45.0f) / 90.0f + 1.0f) * 90.0f + 45.0f;
    float step = std::abs(next - angle);
    // Rounding can make the corner just added come up again; a near-zero step becomes a full
    // quarter turn instead.
    if (step < 1e-4f) step = 90.0f;
    // A corner right at the end is left to the final point. From Bottom, clockwise, amount 0.25:
    // the corner at 225 degrees is added, the next lies beyond the sweep of 90, and the pie ends
    // at 180.
    if (travelled + step >= sweep) break;
    travelled += step;
    fan.push_back(EdgePoint(start + sign * travelled));
  }
  fan.push_back(EdgePoint(start + sign * sweep));
  return fan;
}

}  // namespace

std::vector<glm::vec2> FillShape(ImageType type, FillMethod method, FillOrigin origin, bool clockwise,
                                 float amount) {
  if (type == ImageType::Simple) return Box(0.0f, 0.0f, 1.0f, 1.0f);
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return origin == FillOrigin::Right ? Box(1.0f - amount, 0.0f, 1.0f, 1.0f)
                                         : Box(0.0f, 0.0f, amount, 1.0f);
    case FillMethod::Vertical:
      return origin == FillOrigin::Top ? Box(0.0f, 1.0f - amount, 1.0f, 1.0f) : Box(0.0f, 0.0f, 1.0f, amount);
    case FillMethod::Radial360:
      if (amount >= 1.0f) return Box(0.0f, 0.0f, 1.0f, 1.0f);
      return Pie(origin, clockwise, amount);
  }
  return {};
}

float FanArea(const std::vector<glm::vec2>& fan) {
  float area = 0.0f;
  for (std::size_t i = 2; i < fan.size(); ++i) {
    const glm::vec2 a = fan[i - 1] - fan[0];
    const glm::vec2 b = fan[i] - fan[0];
    // Absolute, because fans may wind either way.
    area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
  }
  return area;
}

}  // namespace sky
