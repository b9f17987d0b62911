// The bottom banners (loading walk and rotation), the medium rectangles and the temporary rectangle.
#include <spdlog/spdlog.h>

#include "ads/ads_manager.h"

namespace sky {

namespace {

// The rectangle record an event names: an entry of the inventory, or the temporary one (-1).
RectBannerAdReference* RectAt(AdsManager& ads, int index) {
  if (index < 0) return &ads.tempBanner;
  if (index >= static_cast<int>(ads.rectBannerReference.size())) return nullptr;
  return &ads.rectBannerReference[static_cast<std::size_t>(index)];
}

// Bottom banners have no temporary record, so a negative index gives null here, where RectAt maps
// it to one.
BannerAdReference* BannerAt(AdsManager& ads, int index) {
  if (index < 0 || index >= static_cast<int>(ads.bannerReferences.size())) return nullptr;
  return &ads.bannerReferences[static_cast<std::size_t>(index)];
}

// ---- The two kinds of banner record ------------------------------------------------------------
// They load a view the same way and differ only in their field names, size and place.

template <typename Record>
AdHandle LoadView(AdsManager& ads, AdNetwork& network, AdHandle old, const std::string& unitId,
                  BannerSize size, BannerPosition position, Record* (*at)(AdsManager&, int), int index,
                  void (Record::*loaded)(AdsManager&), void (Record::*failed)(AdsManager&, const AdError&)) {
  // The old view goes before the new one is made, so a record holds at most one view and a
  // repeated request leaks none.
  if (old) network.DestroyBanner(old);
  const AdHandle view = network.CreateBanner(
      unitId, size, position,
      BannerEvents{
          .loaded = ads.OnMain<>([at, index, loaded](AdsManager& a) {
            // The record is looked up by index when the event arrives, not captured by address, so
            // an event for an entry that is no longer there is dropped.
            if (Record* record = at(a, index)) (record->*loaded)(a);
          }),
          .failedToLoad = ads.OnMain<AdError>([at, index, failed](AdsManager& a, const AdError& error) {
            if (Record* record = at(a, index)) (record->*failed)(a, error);
          }),
      });
  network.LoadBanner(view);
  // Hidden straight after the request: loading and showing are separate steps, and the view is
  // meant to appear when ShowBanner is called for it.
  network.HideBanner(view);
  return view;
}

// A record's first answer, filled or not, moves its loading walk on by one entry.
void Answered(AdsManager& ads, bool& isLoaded, bool& movedOn, bool filled, void (AdsManager::*next)()) {
  // The loaded state follows every answer, but movedOn lets just the first one advance the walk. A
  // later reload of the same record therefore can't request further entries a second time.
  isLoaded = filled;
  if (movedOn) return;
  movedOn = true;
  (ads.*next)();
}

}  // namespace

// ---- Bottom banners ---------------------------------------------------------------------------

void BannerAdReference::RequestBanner(AdsManager& ads, int index) {
  AdNetwork* network = ads.Network();
  if (!network) return;
  // The index must be this record's own position in bannerReferences, because both events use it
  // to find the record again.
  Banner = LoadView(ads, *network, Banner, bannerID, BannerSize::AnchoredAdaptive, BannerPosition::Bottom,
                    BannerAt, index, &BannerAdReference::HandleOnBannerAdLoaded,
                    &BannerAdReference::HandleOnBannerAdFailedToLoad);
}

void BannerAdReference::HandleOnBannerAdLoaded(AdsManager& ads) {
  Answered(ads, isBannerLoaded, loadedNextBanner, true, &AdsManager::LoadNextBannerAd);
}

void BannerAdReference::HandleOnBannerAdFailedToLoad(AdsManager& ads, const AdError& error) {
  spdlog::debug("banner {} failed to load: {}", bannerID, error.message);
  Answered(ads, isBannerLoaded, loadedNextBanner, false, &AdsManager::LoadNextBannerAd);
}

void AdsManager::RequestBannerAd() { LoadNextBannerAd(); }

// One step of the loading walk: it requests one entry, and that entry's first answer calls it
// again. With three entries, calls one to three request 0, 1 and 2, and the fourth starts the
// rotation. A failed load counts as an answer, so one bad unit doesn't stop the walk.
void AdsManager::LoadNextBannerAd() {
  if (_loadIndexBannerAD >= static_cast<int>(bannerReferences.size())) {
    ShowBannerAds();
    return;
  }
  const int index = _loadIndexBannerAD++;
  bannerReferences[static_cast<std::size_t>(index)].RequestBanner(*this, index);
}

void AdsManager::ShowBannerAds() {
  // Keeps a second rotation from running beside the first, and keeps the bottom banners away while
  // a rectangle is up.
  if (IsTaskRunning(bannerRotation) || _isBannerShowing) return;
  bannerRotation = StartTask(ShowBanner());
}

// Stopping the task leaves it at its wait, so its own HideBanner call is not reached. That is why
// every view is hidden here.
void AdsManager::HideBannerAds() {
  StopTask(bannerRotation);
  bannerRotation = {};
  AdNetwork* network = Network();
  if (!network) return;
  for (const BannerAdReference& entry : bannerReferences) {
    if (entry.Banner) network->HideBanner(entry.Banner);
  }
}

// Runs until it is stopped or the inventory is empty. An entry with a view is shown for 30
// seconds; one without is requested and given 20 seconds before the loop moves on. The position is
// a member, so a rotation stopped during a banner starts again with that same banner.
Task AdsManager::ShowBanner() {
  while (!bannerReferences.empty()) {
    // Wraps the position, for example 3 back to 0 with three entries. The loop condition rules out
    // a division by zero.
    _bannerLoadedIndex %= static_cast<int>(bannerReferences.size());
    const int index = _bannerLoadedIndex;
    AdNetwork* network = Network();
    if (BannerAdReference& entry = bannerReferences[static_cast<std::size_t>(index)];
        entry.Banner && network) {
      // The handle is copied before the wait because the entry may hold another view 30 seconds
      // later; the one hidden must be the one shown. The network is fetched again for the same
      // reason.
      const AdHandle shown = entry.Banner;
      network->ShowBanner(shown);
      co_await GameSeconds(30.0);
      if (AdNetwork* still = Network()) still->HideBanner(shown);
    } else {
      entry.RequestBanner(*this, index);
      co_await GameSeconds(20.0);
    }
    ++_bannerLoadedIndex;
    co_await GameSeconds(0.3);
  }
}

// ---- Rectangles -------------------------------------------------------------------------------

void RectBannerAdReference::RequestRectBanner(AdsManager& ads, int index) {
  // With 1024 MB or less nothing is requested, so no answer comes and the rectangle walk stops at
  // this entry.
  if (ads.GetRuntime().Settings().deviceMemoryMb <= 1024) return;
  AdNetwork* network = ads.Network();
  if (!network) return;
  RectBanner =
      LoadView(ads, *network, RectBanner, rectBannerID, BannerSize::MediumRectangle, BannerPosition::TopRight,
               RectAt, index, &RectBannerAdReference::HandleOnRectBannerAdLoaded,
               &RectBannerAdReference::HandleOnRectBannerAdFailedToLoad);
}

void RectBannerAdReference::HandleOnRectBannerAdLoaded(AdsManager& ads) {
  Answered(ads, isBannerLoaded, loadToNextRect, true, &AdsManager::LoadRectAdNext);
}

void RectBannerAdReference::HandleOnRectBannerAdFailedToLoad(AdsManager& ads, const AdError& error) {
  spdlog::debug("rectangle {} failed to load: {}", rectBannerID, error.message);
  Answered(ads, isBannerLoaded, loadToNextRect, false, &AdsManager::LoadRectAdNext);
}

void AdsManager::RequestRectBannerAd() { LoadRectAdNext(); }

// Works like LoadNextBannerAd, but the end of the walk shows nothing: rectangles wait for
// ShowRectBannerAd.
void AdsManager::LoadRectAdNext() {
  if (_loadIndexRectAD >= static_cast<int>(rectBannerReference.size())) return;
  const int index = _loadIndexRectAD++;
  rectBannerReference[static_cast<std::size_t>(index)].RequestRectBanner(*this, index);
}

// Before the SDK has been started, a call starts it and shows nothing, so the rectangle needs a
// later call.
void AdsManager::ShowRectBannerAd() {
  if (!initializeOnce) {
    StartSdkRoutine();
    return;
  }
  if (!iConnected || _isBannerShowing || memorySize < 1000 || rectBannerReference.empty()) return;
  _rectBannerLoadedIndex %= static_cast<int>(rectBannerReference.size());
  const RectBannerAdReference& entry = rectBannerReference[static_cast<std::size_t>(_rectBannerLoadedIndex)];
  AdNetwork* network = Network();
  if (!entry.RectBanner || !network) return;
  // While this is set, ShowBannerAds returns early, so a loading walk that ends now can't bring
  // the bottom banners back over the rectangle's turn.
  _isBannerShowing = true;
  network->ShowBanner(entry.RectBanner);
  HideBannerAds();
}

void AdsManager::HideRectBannerAd() {
  if (!_isBannerShowing || rectBannerReference.empty()) return;
  _rectBannerLoadedIndex %= static_cast<int>(rectBannerReference.size());
  // The position doesn't move while a rectangle is up, so this is the entry ShowRectBannerAd
  // showed.
  const RectBannerAdReference& entry = rectBannerReference[static_cast<std::size_t>(_rectBannerLoadedIndex)];
  AdNetwork* network = Network();
  if (!entry.RectBanner || !network) return;
  // Must be cleared before ShowBannerAds below, which does nothing while it is set.
  _isBannerShowing = false;
  network->HideBanner(entry.RectBanner);
  ++_rectBannerLoadedIndex;
  ShowBannerAds();
}

void AdsManager::RequestTempRectBanner() {
  spdlog::debug("RectBannerad Requested");
  // The index -1 makes RectAt hand the answers to tempBanner.
  tempBanner.RequestRectBanner(*this, -1);
}

// Leaves _isBannerShowing and the rotation alone, so the bottom banners carry on while the
// temporary rectangle is shown.
void AdsManager::ShowTempRectBanner() {
  AdNetwork* network = Network();
  if (network && tempBanner.RectBanner) network->ShowBanner(tempBanner.RectBanner);
}

void AdsManager::HideTempRectBanner() {
  AdNetwork* network = Network();
  if (network && tempBanner.RectBanner) network->HideBanner(tempBanner.RectBanner);
}

}  // namespace sky
