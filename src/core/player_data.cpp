/*
 * Looks the store up in the current runtime on each call, so one must be installed before the
 * first.
 */
#include "core/player_data.h"

#include <cassert>

#include "platform/scene/runtime.h"

namespace sky {

PlayerStore& PlayerData() {
  Runtime* runtime = Runtime::Current();
  PlayerStore* store = runtime ? runtime->Service<PlayerStore>() : nullptr;
  assert(store && "no player store installed: the app or TestWorld must open one");
  return *store;
}

}  // namespace sky
