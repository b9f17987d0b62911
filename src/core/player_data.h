#pragma once
// The player-data store of the live runtime. Every read and write of a player-data key goes
// through here (GameConstants and the few components that own a key of their own).

#include "platform/store/player_store.h"

namespace sky {

// The store the app opened for this run; asserts if none was installed (a bug in the app or test).
PlayerStore& PlayerData();

}  // namespace sky
