#pragma once
// The remote-configuration manager: a one-instance component with no fields and no behaviour,
// holding the two (empty) attribute records a remote-configuration request would carry.

#include "core/singleton.h"

namespace sky {

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
  struct userAttributes {};
  struct appAttributes {};
};

}  // namespace sky
