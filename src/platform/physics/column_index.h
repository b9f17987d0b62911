#pragma once
// Private to platform/physics: colliders filed by the columns of a grid across x and z that their
// boxes in the broad phase cover, so that a vertical ray finds the few whose boxes it may pass
// through without walking the broad phase.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace sky::physics_internal {

class ColumnIndex {
public:
  // Files each proxy by the box the broad phase keeps for it now (its bounds, or more); whoever
  // owns the index builds it again when any box grows, or when the set changes. A box shrinks
  // without notice (the broad phase trims a still object's), which leaves it filed in more cells.
  void Build(const std::vector<btBroadphaseProxy*>& proxies);

  // Calls visit(proxy) for every proxy whose box, as filed, holds (x, z) across x and z, and for
  // some others near it (the caller tests the box), each once, in no promised order.
  template <class Visit>
  void ForEachNear(float x, float z, Visit&& visit) const {
    if (entries_.empty() && wide_.empty()) return;
    for (btBroadphaseProxy* proxy : wide_) visit(proxy);
    const std::size_t cell = static_cast<std::size_t>(Row(z)) * across_ + static_cast<std::size_t>(Column(x));
    for (std::uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) visit(entries_[i]);
  }

  // True when test(proxy) holds for some proxy whose box, as filed, meets the x-z box from lo to
  // hi; test may also be asked of others near it, and of one proxy more than once.
  template <class Test>
  bool AnyNear(const btVector3& lo, const btVector3& hi, Test&& test) const {
    for (btBroadphaseProxy* proxy : wide_) {
      if (test(proxy)) return true;
    }
    if (entries_.empty()) return false;
    const int x0 = Column(lo.x()), x1 = Column(hi.x());
    for (int z = Row(lo.z()); z <= Row(hi.z()); ++z) {
      const std::size_t row = static_cast<std::size_t>(z) * across_;
      for (std::uint32_t i = starts_[row + x0]; i < starts_[row + x1 + 1]; ++i) {
        if (test(entries_[i])) return true;
      }
    }
    return false;
  }

private:
  // The same steps for a bound and for a query point, so that a point inside a box's bounds always
  // falls in a cell the box was filed in (each step keeps the order of its inputs).
  static int Cell(float value, float lowest, float scale, int count) {
    const float t = (value - lowest) * scale;
    if (!(t > 0.0f)) return 0;
    if (t >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(t);
  }
  int Column(float x) const { return Cell(x, lowX_, scaleX_, across_); }
  int Row(float z) const { return Cell(z, lowZ_, scaleZ_, down_); }

  int across_ = 1, down_ = 1;
  float lowX_ = 0.0f, lowZ_ = 0.0f, scaleX_ = 0.0f, scaleZ_ = 0.0f;
  std::vector<std::uint32_t> starts_;        // cell c's proxies are entries_[starts_[c], starts_[c+1])
  std::vector<btBroadphaseProxy*> entries_;  // by cell, row by row along z
  std::vector<btBroadphaseProxy*> wide_;     // bounds over much of the grid: near every point
  struct Span {
    int x0, x1, z0, z1;  // the cells a proxy's bounds cover, ends included
  };
  std::vector<Span> spans_;          // scratch of Build
  std::vector<std::uint32_t> next_;  // scratch of Build
};

}  // namespace sky::physics_internal
