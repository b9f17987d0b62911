/*
 * Files proxies into a flat grid by a counting sort: one pass counts the proxies of each cell,
 * running sums turn the counts into start positions, and a second pass writes the pointers. Both
 * passes use the spans worked out once in the first, so they cannot disagree on a cell.
 */
#include "platform/physics/column_index.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ray_steps.h"

namespace sky::physics_internal {

void ColumnIndex::Build(const std::vector<btBroadphaseProxy*>& proxies) {
  entries_.clear();
  wide_.clear();
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (const btBroadphaseProxy* proxy : proxies) {
    lo.setMin(BroadphaseRay::Box(*proxy).Mins());
    hi.setMax(BroadphaseRay::Box(*proxy).Maxs());
  }
  // About one proxy to a cell when they are spread evenly.
  const int side =
      std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(proxies.size())))), 1, 64);
  across_ = down_ = side;
  lowX_ = lo.x();
  lowZ_ = lo.z();
  // When all bounds share one x, a scale of 0 puts everything in column 0 instead of dividing by
  // zero.
  scaleX_ = hi.x() > lo.x() ? static_cast<float>(across_) / (hi.x() - lo.x()) : 0.0f;
  scaleZ_ = hi.z() > lo.z() ? static_cast<float>(down_) / (hi.z() - lo.z()) : 0.0f;
  const int cells = across_ * down_;
  starts_.assign(static_cast<std::size_t>(cells) + 1, 0);

  // Counted first, then filed: each cell's proxies in the order given.
  spans_.clear();
  for (btBroadphaseProxy* proxy : proxies) {
    const btDbvtVolume& box = BroadphaseRay::Box(*proxy);
    const Span span{Column(box.Mins().x()), Column(box.Maxs().x()), Row(box.Mins().z()), Row(box.Maxs().z())};
    spans_.push_back(span);
    // Covering more than a quarter of the grid makes a proxy wide: of 64 cells, 4 by 4 is still
    // filed, 5 by 4 is not.
    if ((span.x1 - span.x0 + 1) * (span.z1 - span.z0 + 1) * 4 > cells) {
      wide_.push_back(proxy);
      spans_.back().x1 = -1;  // filed in no cell
      continue;
    }
    for (int z = span.z0; z <= span.z1; ++z)
      for (int x = span.x0; x <= span.x1; ++x) ++starts_[static_cast<std::size_t>(z * across_ + x) + 1];
  }
  // Counts sit one slot late, so 0, 2, 0, 3 sums to the starts 0, 2, 2, 5.
  for (int c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
  entries_.resize(starts_[cells]);
  // Filing advances these copies, while starts_ must stay intact for queries.
  next_.assign(starts_.begin(), starts_.end() - 1);
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    const Span& span = spans_[i];
    for (int z = span.z0; z <= span.z1; ++z)
      for (int x = span.x0; x <= span.x1; ++x)
        entries_[next_[static_cast<std::size_t>(z * across_ + x)]++] = proxies[i];
  }
}

}  // namespace sky::physics_internal
