#include "platform/scene/type_lookup.h"

#include <atomic>

namespace sky::type_lookup_internal {

std::size_t NextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace sky::type_lookup_internal
