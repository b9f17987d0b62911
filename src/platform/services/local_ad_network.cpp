/*
 * Plays an ad network from a local list of house ads, with the clock passed to Pump as its only
 * sense of time. Loads queue a delayed answer whose resolve step decides the fill, picks a house
 * ad and, for full-screen formats, creates the handle. Show puts one full-screen ad at a time in
 * onScreen_; Pump pays its reward once enough time has passed, and CloseShowing ends it. Callbacks
 * go through answers_, so they run during a Pump and not inside the call that caused them.
 */
#include "platform/services/local_ad_network.h"

#include <algorithm>

namespace sky {

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded interstitial";
    case AdFormat::AppOpen:
      return "app open";
  }
  return "?";
}

namespace {

const HouseAd kPlainHouseAd{"Skyfarer", "Fly on.", "OK"};
constexpr AdUnitBehaviour kTestUnitBehaviour{.fillRate = 1.0, .latencySeconds = 0.2, .answers = true};

bool IsRewarded(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace

// The same seed and the same sequence of draws give the same fills, which keeps a run repeatable.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkDesc desc) : desc_(desc), random_(desc.seed) {}

LocalAdNetwork::~LocalAdNetwork() = default;

const char* LocalAdNetwork::TestUnit(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "local-test/banner";
    case AdFormat::Interstitial:
      return "local-test/interstitial";
    case AdFormat::Rewarded:
      return "local-test/rewarded";
    case AdFormat::RewardedInterstitial:
      return "local-test/rewarded-interstitial";
    case AdFormat::AppOpen:
      return "local-test/app-open";
  }
  return "";
}

void LocalAdNetwork::SetUnit(const std::string& unitId, AdUnitBehaviour behaviour) {
  units_[unitId] = behaviour;
}

void LocalAdNetwork::SetHouseAds(std::vector<HouseAd> ads) { houseAds_ = std::move(ads); }

void LocalAdNetwork::SetTimings(double initializeSeconds, double closeAfterSeconds, double rewardedSeconds) {
  desc_.initializeSeconds = initializeSeconds;
  desc_.closeAfterSeconds = closeAfterSeconds;
  desc_.rewardedSeconds = rewardedSeconds;
}

// An entry from SetUnit wins even over a test unit's name. Starting rfind at position 0 makes it a
// plain prefix test.
const AdUnitBehaviour& LocalAdNetwork::BehaviourOf(const std::string& unitId) const {
  if (auto it = units_.find(unitId); it != units_.end()) return it->second;
  if (unitId.rfind("local-test/", 0) == 0) return kTestUnitBehaviour;
  return desc_.unitDefaults;
}

// failEveryLoad overrides test units too. Rates of 0 and 1 use no random number, so such units do
// not shift the draws of the others; at 0.25 a draw of 0.2 fills and 0.3 does not.
bool LocalAdNetwork::Fills(const std::string& unitId) {
  if (desc_.failEveryLoad) return false;
  const double rate = BehaviourOf(unitId).fillRate;
  if (rate >= 1.0) return true;
  if (rate <= 0.0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

// Takes the ads in turn: three of them give 0, 1, 2, 0. An empty list counts as one, so the index
// stays valid for the division and HouseAdAt supplies the plain ad.
int LocalAdNetwork::NextHouseAd() {
  const int count = std::max<int>(1, static_cast<int>(houseAds_.size()));
  const int index = nextHouseAd_ % count;
  nextHouseAd_ = (nextHouseAd_ + 1) % count;
  return index;
}

// An ad keeps its index from load time, and SetHouseAds may since have put a shorter list in
// place.
const HouseAd& LocalAdNetwork::HouseAdAt(int index) const {
  if (index < 0 || index >= static_cast<int>(houseAds_.size())) return kPlainHouseAd;
  return houseAds_[static_cast<std::size_t>(index)];
}

int LocalAdNetwork::LoadsRequested(const std::string& unitId) const {
  auto it = loadsRequested_.find(unitId);
  return it == loadsRequested_.end() ? 0 : it->second;
}

void LocalAdNetwork::Initialize(std::function<void()> done) {
  // The flag is set before done is delivered, so the callback already finds the network
  // initialized.
  answers_.Add(now_ + desc_.initializeSeconds, [this, done = std::move(done)]() -> std::function<void()> {
    initialized_ = true;
    return done;
  });
}

// ---- Banners ----------------------------------------------------------------------------------

AdHandle LocalAdNetwork::CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                                      BannerEvents events) {
  // Banners and full-screen ads draw from one counter, so a handle never names both; it starts at
  // 1, leaving 0 for a failed load.
  const AdHandle handle = nextHandle_++;
  banners_.emplace(handle,
                   Banner{.unitId = unitId, .size = size, .position = position, .events = std::move(events)});
  return handle;
}

void LocalAdNetwork::LoadBanner(AdHandle handle) {
  auto it = banners_.find(handle);
  if (it == banners_.end()) return;
  Banner& banner = it->second;
  ++loadsRequested_[banner.unitId];
  // Two loads in a row get generations 1 and 2; the first answer then finds 2 on the banner and is
  // dropped. A load that is never answered also cancels the one before it.
  const int generation = ++banner.loadGeneration;
  const AdUnitBehaviour& behaviour = BehaviourOf(banner.unitId);
  if (!behaviour.answers) return;
  answers_.Add(now_ + behaviour.latencySeconds, [this, handle, generation]() -> std::function<void()> {
    // Looked up again by handle, because the banner may have been destroyed while the answer was
    // pending.
    auto found = banners_.find(handle);
    if (found == banners_.end() || found->second.loadGeneration != generation) return {};
    Banner& b = found->second;
    // A failed reload clears this too, so a banner that was showing an ad leaves the screen.
    b.filled = Fills(b.unitId);
    if (b.filled) {
      b.houseAd = NextHouseAd();
      return b.events.loaded;
    }
    if (!b.events.failedToLoad) return {};
    return [failed = b.events.failedToLoad] { failed(AdError{"no fill"}); };
  });
}

void LocalAdNetwork::ShowBanner(AdHandle handle) {
  if (auto it = banners_.find(handle); it != banners_.end()) it->second.visible = true;
}

void LocalAdNetwork::HideBanner(AdHandle handle) {
  if (auto it = banners_.find(handle); it != banners_.end()) it->second.visible = false;
}

void LocalAdNetwork::DestroyBanner(AdHandle handle) { banners_.erase(handle); }

std::vector<LocalAdNetwork::BannerOnScreen> LocalAdNetwork::VisibleBanners() const {
  std::vector<BannerOnScreen> shown;
  for (const auto& [handle, banner] : banners_) {
    if (banner.visible && banner.filled) {
      shown.push_back({handle, banner.unitId, banner.size, banner.position, banner.houseAd});
    }
  }
  return shown;
}

// ---- Full-screen ads ---------------------------------------------------------------------------

void LocalAdNetwork::Load(AdFormat format, const std::string& unitId, AdLoaded done) {
  ++loadsRequested_[unitId];
  const AdUnitBehaviour& behaviour = BehaviourOf(unitId);
  if (!behaviour.answers) return;
  answers_.Add(now_ + behaviour.latencySeconds,
               [this, format, unitId, done = std::move(done)]() -> std::function<void()> {
                 if (!done) return {};
                 // Banner is refused before Fills is called and so costs no random draw.
                 if (format == AdFormat::Banner || !Fills(unitId)) {
                   return [done] { done(0, AdError{"no fill"}); };
                 }
                 const AdHandle handle = nextHandle_++;
                 ads_.emplace(handle,
                              FullScreenAd{.format = format, .unitId = unitId, .houseAd = NextHouseAd()});
                 return [done, handle] { done(handle, std::nullopt); };
               });
}

void LocalAdNetwork::SetEvents(AdHandle handle, FullScreenEvents events) {
  if (auto it = ads_.find(handle); it != ads_.end()) it->second.events = std::move(events);
}

void LocalAdNetwork::FailToShow(AdHandle handle, const std::string& why) {
  auto it = ads_.find(handle);
  if (it == ads_.end() || !it->second.events.failedToShow) return;
  answers_.Add(now_, [failed = it->second.events.failedToShow, why]() -> std::function<void()> {
    return [failed, why] { failed(AdError{why}); };
  });
}

// An unknown handle is ignored without a callback. An ad refused because another is on screen
// stays Ready and can be shown later, while one that was shown can't be shown again.
void LocalAdNetwork::Show(AdHandle handle, std::function<void()> earned) {
  auto it = ads_.find(handle);
  if (it == ads_.end()) return;
  if (it->second.state == AdState::Shown) return FailToShow(handle, "this ad was shown already");
  if (onScreen_) return FailToShow(handle, "another ad is on screen");
  it->second.state = AdState::Shown;
  onScreen_ = OnScreen{.handle = handle, .shownAt = now_, .earned = std::move(earned)};
  // The handler is copied at this moment, so SetEvents has to come before Show for opened to be
  // reported; closed is looked up only on closing.
  if (auto opened = it->second.events.opened) {
    answers_.Add(now_, [opened]() -> std::function<void()> { return opened; });
  }
}

void LocalAdNetwork::Destroy(AdHandle handle) {
  if (onScreen_ && onScreen_->handle == handle) return;  // on screen: it goes when closed
  ads_.erase(handle);
}

// With a 5 second close countdown and a 15 second reward, an ad shown for 6 seconds gives closeIn
// 0 and rewardIn 9.
std::optional<LocalAdNetwork::FullScreenOnScreen> LocalAdNetwork::Showing() const {
  if (!onScreen_) return std::nullopt;
  auto it = ads_.find(onScreen_->handle);
  if (it == ads_.end()) return std::nullopt;
  const double elapsed = now_ - onScreen_->shownAt;
  const bool rewarded = IsRewarded(it->second.format);
  return FullScreenOnScreen{
      .handle = onScreen_->handle,
      .format = it->second.format,
      .unitId = it->second.unitId,
      .houseAd = it->second.houseAd,
      .closeIn = std::max(0.0, desc_.closeAfterSeconds - elapsed),
      .rewardIn = rewarded && !onScreen_->paid ? std::max(0.0, desc_.rewardedSeconds - elapsed) : 0.0,
      .rewarded = rewarded,
  };
}

bool LocalAdNetwork::CloseShowing() {
  if (!onScreen_) return false;
  // The small tolerance keeps rounding in the clock from holding the button back for one more
  // frame.
  if (now_ - onScreen_->shownAt < desc_.closeAfterSeconds - 1e-9) return false;
  const AdHandle handle = onScreen_->handle;
  // This also discards earned, so a reward not yet paid by Pump is lost. The screen is free at
  // once, before closed is delivered.
  onScreen_.reset();
  auto it = ads_.find(handle);
  if (it == ads_.end()) return true;
  if (auto closed = it->second.events.closed) {
    answers_.Add(now_, [closed]() -> std::function<void()> { return closed; });
  }
  return true;
}

void LocalAdNetwork::Pump(double realNow) {
  // The clock moves first, since the reward test below and the due answers both depend on it.
  now_ = realNow;
  if (onScreen_ && !onScreen_->paid) {
    auto it = ads_.find(onScreen_->handle);
    if (it != ads_.end() && IsRewarded(it->second.format) &&
        now_ - onScreen_->shownAt >= desc_.rewardedSeconds - 1e-9) {
      // Marks the reward as paid so that later frames do not pay it again, even when there is no
      // earned callback.
      onScreen_->paid = true;
      if (auto earned = onScreen_->earned) {
        answers_.Add(now_, [earned]() -> std::function<void()> { return earned; });
      }
    }
  }
  // Runs last, so a reward queued above is delivered in this same call, ahead of a closed event
  // from a later CloseShowing.
  answers_.Pump(now_);
}

}  // namespace sky
