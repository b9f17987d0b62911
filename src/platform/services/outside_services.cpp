/*
 * Holds the three services and lends their addresses to the runtime: construction registers them,
 * each frame pumps them in turn with one shared clock reading, and destruction takes the addresses
 * back while the members still exist.
 */
#include "platform/services/outside_services.h"

namespace sky {

OutsideServices::OutsideServices(Runtime& runtime, OutsideServicesDesc desc)
    : runtime_(runtime),
      ads_(desc.ads),
      consent_(std::move(desc.consent)),
      analytics_(std::move(desc.analytics)) {
  runtime_.SetService<AdNetwork>(&ads_);
  // One object answers under both types.
  runtime_.SetService<LocalAdNetwork>(&ads_);
  runtime_.SetService<ConsentService>(&consent_);
  runtime_.SetService<Analytics>(&analytics_);
  runtime_.AddSystem(*this);
}

OutsideServices::~OutsideServices() {
  runtime_.RemoveSystem(*this);
  runtime_.SetService<AdNetwork>(nullptr);
  runtime_.SetService<LocalAdNetwork>(nullptr);
  runtime_.SetService<ConsentService>(nullptr);
  runtime_.SetService<Analytics>(nullptr);
}

void OutsideServices::BeginFrame() {
  const double now = runtime_.GetTime().RealTime();
  ads_.Pump(now);
  consent_.Pump(now);
  analytics_.Pump(now);
}

}  // namespace sky
