#pragma once
// Type questions the frame loop asks thousands of times a frame, answered without walking class
// hierarchies or comparing type names (which is what dynamic_cast and std::type_index cost).
//
//   TypeSlot<T>()   a small dense number for T, the same for the whole process: an index into
//                   per-type tables in place of a hash map keyed by type.
//   CastTo<T>(c)    dynamic_cast<T*>(c): the answer for each dynamic type is worked out once and
//                   then read back by one pointer compare.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace sky {

namespace type_lookup_internal {
std::size_t NextTypeSlot();
}

template <typename T>
std::size_t TypeSlot() {
  static const std::size_t slot = type_lookup_internal::NextTypeSlot();
  return slot;
}

namespace type_lookup_internal {

// What dynamic_cast answered for each most-derived type seen so far: an open-addressed table keyed
// by the type_info address, so one answer costs a hash and a compare or two however many component
// types the game has.
class CastAnswers {
public:
  static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();

  // The remembered offset of T within `type`'s Base part (kNotA: not a T); false if none is.
  bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
    if (entries_.empty()) return false;
    for (std::size_t i = Home(type);; i = (i + 1) & mask_) {
      const Entry& entry = entries_[i];
      if (entry.type == type) {
        offset = entry.offset;
        return true;
      }
      if (!entry.type) return false;
    }
  }
  void Remember(const std::type_info* type, std::ptrdiff_t offset);

private:
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  std::size_t Home(const std::type_info* type) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                                    shift_);
  }

  std::vector<Entry> entries_;  // a power of two long, at most half full
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
  std::size_t used_ = 0;
};

}  // namespace type_lookup_internal

// dynamic_cast<T*>(object) for a polymorphic Base. A most-derived type places its T part at one
// fixed offset from its Base part (or has none), so that offset is all there is to remember.
template <typename T, typename Base>
T* CastTo(Base* object) {
  static_assert(std::is_polymorphic_v<Base>, "CastTo needs a polymorphic base");
  if constexpr (std::is_base_of_v<T, Base>) {
    return object;
  } else {
    if (!object) return nullptr;
    using type_lookup_internal::CastAnswers;
    // Per thread: workers may look components up too, and the table needs no lock that way.
    static thread_local CastAnswers answers;
    const std::type_info* type = &typeid(*object);
    std::ptrdiff_t offset;
    if (answers.Find(type, offset)) {
      if (offset == CastAnswers::kNotA) return nullptr;
      return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
    }
    T* cast = dynamic_cast<T*>(object);
    answers.Remember(
        type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : CastAnswers::kNotA);
    return cast;
  }
}

template <typename T, typename Base>
const T* CastTo(const Base* object) {
  return CastTo<T>(const_cast<Base*>(object));
}

}  // namespace sky
