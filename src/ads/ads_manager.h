#pragma once
// The one ad service of the run: connectivity tracking, the consent flow, the ad network's start-up
// with its retries, the staggered first loads, the bottom-banner walk and rotation, the rectangle
// banners, the four full-screen formats, the rewards of watched ads and the analytics events.
// It sits in the start-up scene, keeps itself across every later load and lives until the end.
//
// Every outside answer (ad network, consent, analytics) comes on the service's own thread; the
// handlers here only queue their work to the main loop (or set an atomic flag), so game state is
// touched on the main thread alone. Timed sequences run in game time unless they say otherwise
// (the full-screen show sequences run in real time, so they keep going while the game is paused).

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "core/singleton.h"
#include "platform/scene/entity.h"
#include "platform/services/ad_network.h"
#include "platform/services/consent_service.h"
#include "platform/services/reachability.h"

namespace sky {

class AdsManager;
class Analytics;

// One bottom-banner unit of the inventory.
struct BannerAdReference {
  AdHandle Banner = 0;  // the network's view for this unit; 0: none yet
  std::string bannerID;
  bool isBannerLoaded = false;
  bool loadedNextBanner = false;  // this entry has moved the loading walk on (set once)

  // (Re)creates the view, hidden, and loads it.
  void RequestBanner(AdsManager& ads, int index);
  void HandleOnBannerAdLoaded(AdsManager& ads);
  void HandleOnBannerAdFailedToLoad(AdsManager& ads, const AdError& error);
};

// One medium-rectangle unit.
struct RectBannerAdReference {
  AdHandle RectBanner = 0;
  std::string rectBannerID;
  bool isBannerLoaded = false;
  bool loadToNextRect = false;

  void RequestRectBanner(AdsManager& ads, int index);  // index -1: the temporary rectangle
  void HandleOnRectBannerAdLoaded(AdsManager& ads);
  void HandleOnRectBannerAdFailedToLoad(AdsManager& ads, const AdError& error);
};

// One interstitial unit.
struct InterstitialReference {
  AdHandle InterstitialAd = 0;
  std::string interstitialId;
  bool isInterstitialLoaded = false;
  bool _loadNextOnce = false;

  // Destroys the held ad and loads a new one.
  void RequestInterstitialAd(AdsManager& ads, int index);
  void InterstitialAdOnOnAdFullScreenContentFailed(AdsManager& ads, const AdError& error);
  void HandleOnInterstitialAdClosed(AdsManager& ads, int index);
};

// The reward codes of ShowRewardedVideoAd.
enum RewardCode : int {
  kSkipLevelReward = 0,
  kDoubleReward = 1,
  kWheelSpinReward = 2,
  kTryAircraftReward = 3
};

// Placement names the game declares; no operation takes one.
enum class PlacementPosition { PopupAd = 0, LevelAd = 1, PauseAd = 2, LevelFailAd = 3, LevelCompleteAd = 4 };

class AdsManager : public Singleton<AdsManager>, public AdService {
public:
  // --- Settings (set by the scene builder; only the test-ads switch rewrites them) ---
  std::vector<BannerAdReference> bannerReferences;
  std::vector<RectBannerAdReference> rectBannerReference;
  RectBannerAdReference tempBanner;
  std::vector<InterstitialReference> interstitialReferences;
  std::string rewardedVideoAdID;
  std::string rewardedInterstitialAdID;
  std::string appOpenId;
  bool isShowTestAds = false;
  Ref<Entity> AdLoading;  // the loading-ad overlay

  // --- Run-time state ---
  float memorySize = 0.0f;  // MB, read once at creation
  bool iConnected = false;
  float CheckintervalSdk = 0.0f;
  static inline bool initializeOnce = false;  // once per process, never cleared
  bool AdSdkLoaded = false;
  std::atomic<bool> AnalyticsInitialized{false};
  int _loadIndexBannerAD = 0;
  int _bannerLoadedIndex = 0;
  TaskId bannerRotation;
  int _loadIndexRectAD = 0;
  int _rectBannerLoadedIndex = 0;
  bool _isBannerShowing = false;
  ConsentService::FormId _consentForm = 0;
  // Full-screen formats.
  int _loadIndex = 0;
  AdHandle RewardBasedVideo = 0;
  bool AdSdkRewardedLoaded = false;
  bool CanShowRewarded = false;
  bool once = false;
  int Option = -1;
  AdHandle RewardedInterstitialAd = 0;
  bool AdSdkRewardedInterstitialLoaded = false;
  bool CanShowRewardedInterstitial = false;
  bool rewardedInterstitialEarned_ = false;  // the shown rewarded interstitial paid its prize
  AdHandle AppOpenAd = 0;
  bool isShowingAd = false;
  bool canShowAd = false;

  // The published test units of the network, used when isShowTestAds is set.
  static std::string TestUnit(AdFormat format);

  // --- AdService ---
  void LogEvent(const std::string& message) override;
  void ShowRectBannerAd() override;
  void HideRectBannerAd() override;
  void ShowInterstitialAd() override;
  void ShowRewardedVideoAd(int AdOption) override;
  void ShowRewardedInterstitial() override;

  // --- Banners ---
  void ShowBannerAds();    // starts the bottom rotation unless it runs or a rectangle shows
  void HideBannerAds();    // stops the rotation and hides every bottom banner
  void RequestBannerAd();  // starts the bottom-banner loading walk
  void LoadNextBannerAd();
  void RequestRectBannerAd();
  void LoadRectAdNext();
  void RequestTempRectBanner();
  void ShowTempRectBanner();
  void HideTempRectBanner();

  // --- Full-screen formats ---
  void RequestInterstitialAd();  // the interstitial loading walk
  void LoadNextAd();
  void RequestRewardedVideoAd();
  void RequestRewardedInterstialAd();
  void RequestOpenAD();
  void ShowOpenAppAd();
  void HideLoadingAdPanel();
  void CloadAdLoading();
  void CheckIfCanShowVideo();
  void CheckIfCanShowRewardedInterstitial();
  void Reward();              // grants the reward of code Option
  void RewardInterstitial();  // the level-end prize

  // --- Start-up pieces (public for tests and the consent dialog) ---
  void StartConnectivityLoop(double firstWait);  // unless one runs
  bool ConnectivityLoopRunning() const { return IsTaskRunning(connectivityLoop_); }
  void StartSdkRoutine();  // InitializeAdSdk
  void InitializeAnalytics();
  void OnConsentInfoUpdated(std::optional<ConsentError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(ConsentService::FormId form, std::optional<ConsentError> error);
  void OnShowForm(std::optional<ConsentError> error);

  // Seconds the ad loading sequence waits before it is tried again after a no-connection result.
  static constexpr double kAdsRetrySeconds = 5.0;
  // A rewarded show waits this long (game time) for a load before it gives up.
  static constexpr double kRewardedGiveUpSeconds = 20.0;

  void OnCreate() override;
  void OnStart() override;
  void OnAppPause(bool paused) override;

  // The outside services (empty when the run has none).
  AdNetwork* Network() const;
  ConsentService* Consent() const;
  ReachabilityStatus CheckerStatus() const;
  // Main thread: runs `fn` on the main loop at the start of the next frame, if this service still
  // exists then.
  void Queue(std::function<void(AdsManager&)> fn);
  // A callback for an outside service's thread: it touches nothing but queues `fn` (given this
  // service and the callback's arguments) to the main loop. Made on the main thread.
  template <typename... Args, typename F>
  auto OnMain(F fn) {
    MainThreadQueue* queue = &GetRuntime().MainThread();
    Ref<AdsManager> self(*this);
    return [queue, self, fn](Args... args) {
      queue->Post([self, fn, args...] {
        if (AdsManager* ads = self.Get()) fn(*ads, args...);
      });
    };
  }

private:
  Task CheckInternet(double checktime);
  Task InitializeAdSdk();
  Task InitializeAds();
  Task ConsentPoll();
  Task ShowBanner();
  Task ShowInterstitialCo();
  Task ShowRewardedAd();
  Task ShowRewardedInterstitialAd();
  void ShowIntersAd();
  void SetOverlay(bool on);
  void ShowRewardedNow();
  void ShowRewardedInterstitialNow();
  void GiveUpLevelPrize();
  void OnRewardedLoaded(AdHandle ad, std::optional<AdError> error);
  void OnRewardedInterstitialLoaded(AdHandle ad, std::optional<AdError> error);
  void OnAppOpenLoaded(AdHandle ad, std::optional<AdError> error);

  TaskId connectivityLoop_;
  bool startupContinues_ = false;
};

}  // namespace sky
