#include "platform/scene/type_lookup.h"

#include <atomic>
#include <bit>

namespace sky::type_lookup_internal {

std::size_t NextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void CastAnswers::Remember(const std::type_info* type, std::ptrdiff_t offset) {
  if (2 * (used_ + 1) > entries_.size()) {
    std::vector<Entry> old = std::move(entries_);
    const std::size_t size = old.empty() ? 16 : 2 * old.size();
    entries_.assign(size, Entry{});
    mask_ = size - 1;
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
    used_ = 0;
    for (const Entry& entry : old) {
      if (entry.type) Remember(entry.type, entry.offset);
    }
  }
  std::size_t i = Home(type);
  while (entries_[i].type && entries_[i].type != type) i = (i + 1) & mask_;
  if (!entries_[i].type) ++used_;
  entries_[i] = {type, offset};
}

}  // namespace sky::type_lookup_internal
