#pragma once
// Private to platform/physics: the set of (listener, other owner) pairs the contact pass keeps
// from step to step. It keeps its room when cleared, so a step adds and drops its few pairs
// without allocating: an open table probed in line, at most half full.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sky::physics_internal {

// Who hears of a contact: a listening entity and the other side's owner, by handle.
struct PairId {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  friend bool operator==(const PairId&, const PairId&) = default;
};

class PairSet {
public:
  // True when id was not in the set before.
  bool Insert(const PairId& id) {
    if (2 * (filled_.size() + 1) > slots_.size()) Grow();
    std::size_t i = Find(id);
    if (slots_[i].used) return false;
    slots_[i] = {id, true};
    filled_.push_back(i);
    return true;
  }
  bool Contains(const PairId& id) const { return !slots_.empty() && slots_[Find(id)].used; }
  void Clear() {
    for (std::size_t i : filled_) slots_[i].used = false;
    filled_.clear();
  }
  void Swap(PairSet& other) {
    slots_.swap(other.slots_);
    filled_.swap(other.filled_);
    std::swap(shift_, other.shift_);
  }

private:
  struct Slot {
    PairId id;
    bool used = false;
  };
  // The slot holding id, else the free slot where it would go.
  std::size_t Find(const PairId& id) const {
    const std::size_t mask = slots_.size() - 1;
    // The top bits of a multiplicative hash: every bit of both handles reaches them.
    const std::uint64_t mixed = (id.first ^ (id.second * 0xc2b2ae3d27d4eb4full)) * 0x9e3779b97f4a7c15ull;
    std::size_t i = static_cast<std::size_t>(mixed >> shift_);
    while (slots_[i].used && !(slots_[i].id == id)) i = (i + 1) & mask;
    return i;
  }
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(slots_.size());
    filled_.clear();
    for (const Slot& slot : old) {
      if (!slot.used) continue;
      const std::size_t i = Find(slot.id);
      slots_[i] = slot;
      filled_.push_back(i);
    }
  }

  std::vector<Slot> slots_;          // a power of two of them, or none
  std::vector<std::size_t> filled_;  // the used slots, in the order they were filled
  int shift_ = 64;                   // 64 less the bits of a slot's index
};

}  // namespace sky::physics_internal
