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

// dynamic_cast<T*>(object) for a polymorphic Base. A most-derived type places its T part at one
// fixed offset from its Base part (or has none), so that offset is all there is to remember.
template <typename T, typename Base>
T* CastTo(Base* object) {
  static_assert(std::is_polymorphic_v<Base>, "CastTo needs a polymorphic base");
  if constexpr (std::is_base_of_v<T, Base>) {
    return object;
  } else {
    if (!object) return nullptr;
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
    struct Seen {
      const std::type_info* type;
      std::ptrdiff_t offset;
    };
    // Per thread: workers may look components up too, and the table needs no lock that way.
    static thread_local std::vector<Seen> seen;
    const std::type_info* type = &typeid(*object);
    for (const Seen& s : seen) {
      if (s.type != type) continue;
      if (s.offset == kNotA) return nullptr;
      return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + s.offset);
    }
    T* cast = dynamic_cast<T*>(object);
    seen.push_back({type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : kNotA});
    return cast;
  }
}

template <typename T, typename Base>
const T* CastTo(const Base* object) {
  return CastTo<T>(const_cast<Base*>(object));
}

}  // namespace sky
