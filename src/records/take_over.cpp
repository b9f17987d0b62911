/*
 * Keeps the pending start in a function-local static, empty until a caller assigns through the
 * returned reference.
 */
#include "records/take_over.h"

namespace sky {

std::optional<TakeOverStart>& PendingTakeOver() {
  static std::optional<TakeOverStart> pending;
  return pending;
}

}  // namespace sky
