#pragma once
// The outside services of one run (ad network, consent, analytics) installed into a runtime: each
// is reachable as a runtime service, and each frame, before the game's components run, lets the
// answers whose time has come be delivered on the services' threads.

#include "platform/scene/runtime.h"
#include "platform/services/analytics.h"
#include "platform/services/consent_service.h"
#include "platform/services/local_ad_network.h"

namespace sky {

struct OutsideServicesDesc {
  LocalAdNetworkDesc ads{};
  ConsentServiceDesc consent{};
  AnalyticsDesc analytics{};
};

class OutsideServices final : public RuntimeSystem {
public:
  OutsideServices(Runtime& runtime, OutsideServicesDesc desc);
  ~OutsideServices() override;
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  LocalAdNetwork& Ads() { return ads_; }
  ConsentService& Consent() { return consent_; }
  Analytics& GetAnalytics() { return analytics_; }

  void BeginFrame() override;

private:
  Runtime& runtime_;
  LocalAdNetwork ads_;
  ConsentService consent_;
  Analytics analytics_;
};

}  // namespace sky
