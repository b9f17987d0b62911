/*
 * Looks up the first AdService of the current runtime, or null without a runtime.
 */
#include "core/ad_service.h"

#include "platform/scene/runtime.h"

namespace sky {

AdService* AdService::Find() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindFirst<AdService>() : nullptr;
}

}  // namespace sky
