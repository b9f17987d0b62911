// Start-up, connectivity, the ad network's initialisation, consent and analytics.
#include "ads/ads_manager.h"

#include <spdlog/spdlog.h>

#include "platform/services/analytics.h"
#include "platform/services/local_ad_network.h"

namespace sky {

namespace {

// Removes up to `count` entries from the front of `list`.
template <typename T>
void TrimFront(std::vector<T>& list, int count) {
  // Capping at the list size keeps the erase inside the vector: a list of one entry trimmed by two
  // just becomes empty. `count` must not be negative, as the cast would turn it into a huge number
  // and clear the list.
  const auto n = std::min<std::size_t>(list.size(), static_cast<std::size_t>(count));
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

std::string AdsManager::TestUnit(AdFormat format) { return LocalAdNetwork::TestUnit(format); }

AdNetwork* AdsManager::Network() const { return GetRuntime().Service<AdNetwork>(); }

ConsentService* AdsManager::Consent() const { return GetRuntime().Service<ConsentService>(); }

// A run without a reachability service reads as PendingCheck, which neither starts the ad network
// nor keeps the connectivity loop going.
ReachabilityStatus AdsManager::CheckerStatus() const {
  const Reachability* checker = GetRuntime().Service<Reachability>();
  return checker ? checker->Status() : ReachabilityStatus::PendingCheck;
}

void AdsManager::Queue(std::function<void(AdsManager&)> fn) {
  // The task holds a handle instead of `this`, because the manager may be destroyed between
  // posting and running; the handle is then empty and `fn` is skipped.
  Ref<AdsManager> self(*this);
  GetRuntime().MainThread().Post([self, fn = std::move(fn)] {
    if (self) fn(*self);
  });
}

// ---- Start-up ---------------------------------------------------------------------------------

void AdsManager::OnCreate() {
  // The first check starts here so that its answer has time to arrive before the start-up routine
  // reads the status, 3 seconds later.
  if (Reachability* checker = GetRuntime().Service<Reachability>()) checker->StartCheck();
  GetRuntime().KeepAcrossLoads(GetEntity());
  // The units are replaced before any routine starts, so even the first requests carry the test
  // units.
  if (isShowTestAds) {
    for (BannerAdReference& banner : bannerReferences) banner.bannerID = TestUnit(AdFormat::Banner);
    for (RectBannerAdReference& rect : rectBannerReference) rect.rectBannerID = TestUnit(AdFormat::Banner);
    tempBanner.rectBannerID = TestUnit(AdFormat::Banner);
    for (InterstitialReference& entry : interstitialReferences)
      entry.interstitialId = TestUnit(AdFormat::Interstitial);
    rewardedVideoAdID = TestUnit(AdFormat::Rewarded);
    rewardedInterstitialAdID = TestUnit(AdFormat::RewardedInterstitial);
    appOpenId = TestUnit(AdFormat::AppOpen);
  }
  memorySize = static_cast<float>(GetRuntime().Settings().deviceMemoryMb);
  // Devices with less memory carry fewer ads; the smallest do not start the network at creation.
  if (memorySize <= 2048) {
    // Both bounds are inclusive: 2048 MB drops two interstitials and one rectangle, 3072 MB drops
    // one of each, and 4096 MB keeps the full lists. Entries go from the front, so the survivors
    // move down to index 0 before any loading walk uses an index.
    TrimFront(interstitialReferences, 2);
    TrimFront(rectBannerReference, 1);
  } else if (memorySize <= 3072) {
    TrimFront(interstitialReferences, 1);
    TrimFront(rectBannerReference, 1);
  }
  if (memorySize <= 1024) return;
  // Must be set before StartSdkRoutine, whose task begins by waiting this long.
  CheckintervalSdk = 3.0f;
  StartConnectivityLoop(20.0);
  InitializeAnalytics();
  StartSdkRoutine();
}

void AdsManager::OnStart() {
  // The consent flow, on every device.
  ConsentService* consent = Consent();
  if (!consent) return;
  consent->RequestInfoUpdate(
      {.tagForUnderAgeOfConsent = false},
      OnMain<std::optional<ConsentError>>(
          [](AdsManager& ads, std::optional<ConsentError> error) { ads.OnConsentInfoUpdated(error); }));
  // The status is read at once, without waiting for the update's answer, so a player whose consent
  // is already settled is not held up. Starting the routine more than once is fine: initializeOnce
  // lets a single pass through.
  const ConsentStatus status = consent->Status();
  if (status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained) StartSdkRoutine();
  StartTask(ConsentPoll());
}

// Looks at the status once per second of game time, so an answer given at any later moment still
// starts the ad network. It ends after the first Obtained.
Task AdsManager::ConsentPoll() {
  while (true) {
    co_await GameSeconds(1.0);
    ConsentService* consent = Consent();
    if (consent && consent->Status() == ConsentStatus::Obtained) {
      StartSdkRoutine();
      co_return;
    }
  }
}

void AdsManager::OnConsentInfoUpdated(std::optional<ConsentError> error) {
  if (error) {
    spdlog::error("Consent information update failed: {}", error->message);
    return;
  }
  ConsentService* consent = Consent();
  if (consent && consent->IsFormAvailable()) LoadConsentForm();
}

void AdsManager::LoadConsentForm() {
  ConsentService* consent = Consent();
  if (!consent) return;
  consent->LoadForm(OnMain<ConsentService::FormId, std::optional<ConsentError>>(
      [](AdsManager& ads, ConsentService::FormId form, std::optional<ConsentError> error) {
        ads.OnLoadConsentForm(form, error);
      }));
}

void AdsManager::OnLoadConsentForm(ConsentService::FormId form, std::optional<ConsentError> error) {
  if (error) {
    spdlog::error("Consent form failed to load: {}", error->message);
    return;
  }
  _consentForm = form;
  ConsentService* consent = Consent();
  // A form is shown only while consent is still Required; otherwise it is just kept in
  // _consentForm. This check also ends the cycle of showing and reloading that OnShowForm
  // continues.
  if (!consent || consent->Status() != ConsentStatus::Required) return;
  consent->ShowForm(form,
                    OnMain<std::optional<ConsentError>>(
                        [](AdsManager& ads, std::optional<ConsentError> error) { ads.OnShowForm(error); }));
  StartSdkRoutine();
}

void AdsManager::OnShowForm(std::optional<ConsentError> error) {
  if (error) {
    spdlog::error("Consent form failed to show: {}", error->message);
    return;
  }
  // Loads the next form after this one. If the player has answered, the status is no longer
  // Required and the new form is stored without being shown.
  LoadConsentForm();
}

// ---- Connectivity -----------------------------------------------------------------------------

void AdsManager::StartConnectivityLoop(double firstWait) {
  // At most one loop runs. While one does, a new call changes nothing and its `firstWait` is
  // ignored, so the 10 seconds asked for by InitializeAds do not shorten a 20-second wait already
  // under way.
  if (IsTaskRunning(connectivityLoop_)) return;
  connectivityLoop_ = StartTask(CheckInternet(firstWait));
}

// Each round waits, starts a check, then allows 5 seconds for the answer before reading it. A
// connected device is therefore checked about every 25 seconds (20 + 5) and an offline one about
// every 12 (7 + 5).
Task AdsManager::CheckInternet(double checktime) {
  double wait = checktime;
  while (true) {
    co_await GameSeconds(wait);
    if (Reachability* checker = GetRuntime().Service<Reachability>()) checker->StartCheck();
    co_await GameSeconds(5.0);
    const ReachabilityStatus status = CheckerStatus();
    if (status == ReachabilityStatus::Connected) {
      iConnected = true;
      wait = 20.0;
    } else if (status == ReachabilityStatus::NoDnsConnection) {
      iConnected = false;
      wait = 7.0;
    } else {
      co_return;  // pending or walled garden: the next request starts it again
    }
  }
}

// ---- The ad network's start-up ----------------------------------------------------------------

void AdsManager::StartSdkRoutine() { StartTask(InitializeAdSdk()); }

// Several of these tasks can be waiting at once, started at creation, by the consent flow or by a
// retry. The first to find a connection initialises the network; later ones that are connected
// match neither branch and simply end.
Task AdsManager::InitializeAdSdk() {
  co_await GameSeconds(CheckintervalSdk);
  const ReachabilityStatus status = CheckerStatus();
  if (!initializeOnce && status == ReachabilityStatus::Connected) {
    spdlog::debug("SDK Intialization");
    // Set before Initialize is called, not in its answer, so another waiting task cannot
    // initialise a second time in between.
    initializeOnce = true;
    iConnected = true;
    if (AdNetwork* network = Network()) {
      // The answer arrives on the network's thread, and tasks must be started on the main one, so
      // OnMain carries it over.
      network->Initialize(OnMain<>([](AdsManager& ads) { ads.StartTask(ads.InitializeAds()); }));
    }
    co_return;
  }
  if (status == ReachabilityStatus::NoDnsConnection) {
    iConnected = false;
    // The interval is shared, so routines started later by the consent flow also wait 5 seconds
    // instead of 3.
    CheckintervalSdk = 5.0f;
    StartConnectivityLoop(20.0);
    StartSdkRoutine();  // looks again every 5 seconds while offline
  }
}

Task AdsManager::InitializeAds() {
  spdlog::debug("Ads Intialization Called");
  // The status is read again because the connection may have dropped between the call to
  // Initialize and its answer.
  const ReachabilityStatus status = CheckerStatus();
  if (status == ReachabilityStatus::Connected) {
    iConnected = true;
    spdlog::debug("Ads Intialization sucessfull");
    AdSdkLoaded = true;
    // The pauses spread the requests so that they do not all land in one frame: banners at 0 s,
    // interstitials at 0.3, rectangles at 0.5, app-open at 1.0, rewarded interstitial at 1.5 and
    // rewarded video at 2.0.
    Queue([](AdsManager& ads) { ads.RequestBannerAd(); });
    co_await GameSeconds(0.3);
    Queue([](AdsManager& ads) { ads.RequestInterstitialAd(); });
    co_await GameSeconds(0.2);
    Queue([](AdsManager& ads) { ads.RequestRectBannerAd(); });
    co_await GameSeconds(0.5);
    Queue([](AdsManager& ads) { ads.RequestOpenAD(); });
    co_await GameSeconds(0.5);
    Queue([](AdsManager& ads) { ads.RequestRewardedInterstialAd(); });
    co_await GameSeconds(0.5);
    Queue([](AdsManager& ads) { ads.RequestRewardedVideoAd(); });
    co_await GameSeconds(0.5);
  } else if (status == ReachabilityStatus::NoDnsConnection) {
    spdlog::debug("Ads Intialization Unsucessfull");
    CheckintervalSdk = 5.0f;
    iConnected = false;
    StartConnectivityLoop(10.0);
    co_await GameSeconds(kAdsRetrySeconds);
    // Starts the whole sequence again as a new task and lets this one end. AdSdkLoaded is not set
    // here until a pass finds a connection.
    StartTask(InitializeAds());
  }
}

// ---- Analytics --------------------------------------------------------------------------------

void AdsManager::InitializeAnalytics() {
  spdlog::debug("Analytics start-up 1/3: looking for a connection");
  // Leaving early keeps AnalyticsInitialized false, so a later LogEvent tries the start-up again
  // once there is a connection.
  if (!iConnected) return;
  Analytics* analytics = GetRuntime().Service<Analytics>();
  if (!analytics) return;
  spdlog::debug("Analytics start-up 2/3: checking the analytics dependencies");
  // The answer comes on the analytics thread; it only enables collection and sets the flag, both
  // atomic. The service outlives every component, and the flag's owner is looked up by its handle.
  analytics->CheckDependencies([analytics, self = Ref<AdsManager>(*this)](AnalyticsDependency status) {
    spdlog::debug("Analytics start-up 3/3: dependency check answered");
    if (status != AnalyticsDependency::Available) return;
    analytics->SetCollectionEnabled(true);
    if (AdsManager* ads = self.Get()) ads->AnalyticsInitialized = true;
    spdlog::debug("Analytics started: events are collected");
  });
}

void AdsManager::LogEvent(const std::string& message) {
  if (memorySize < 1024) return;
  // The flag is atomic because the dependency check sets it from the analytics thread while this
  // reads it on the main one.
  if (AnalyticsInitialized) {
    if (Analytics* analytics = GetRuntime().Service<Analytics>()) analytics->LogEvent(message);
    return;
  }
  if (iConnected) {
    // Catches only what the call itself throws, so a failing analytics start-up cannot break the
    // game code that logs an event. The dependency answer comes later, outside this block.
    try {
      InitializeAnalytics();
    } catch (const std::exception& failure) {
      spdlog::debug("Exception Generated{}", failure.what());
    }
  }
}

}  // namespace sky
