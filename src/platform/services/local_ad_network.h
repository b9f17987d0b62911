#pragma once
// The ad network of a desktop game: a real implementation of the AdNetwork contract whose ads are
// the game's own house ads. It behaves as a network does: a load takes its unit's latency, fills
// at its unit's rate and may never be answered; every callback comes on the network's thread.
// The game draws what is on screen (VisibleBanners, Showing) and passes on the player's close.
// Full-screen ads run on real time: the close button appears after a countdown, and a rewarded
// format pays only when watched to its end; closed earlier it pays nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/callback_thread.h"

namespace sky {

struct AdUnitBehaviour {
  double fillRate = 1.0;        // chance that a load returns an ad, 0..1
  double latencySeconds = 0.5;  // from the request to its answer
  bool answers = true;          // false: a request is never answered
};

// One of the game's own creatives (an aircraft in the hangar, a mission mode, a control tip).
struct HouseAd {
  std::string headline{};
  std::string body{};
  std::string action{};  // the call to action on its button
};

struct LocalAdNetworkDesc {
  bool failEveryLoad = false;      // a network with no inventory: every load fails
  double initializeSeconds = 0.5;  // until Initialize reports done
  AdUnitBehaviour unitDefaults{};  // for units without a behaviour of their own
  double closeAfterSeconds = 5.0;  // full-screen ads: the close button's countdown
  double rewardedSeconds = 15.0;   // rewarded formats: watched this long, they pay
  std::uint32_t seed = 1;          // of the fill-rate draws
};

class LocalAdNetwork final : public AdNetwork {
public:
  explicit LocalAdNetwork(LocalAdNetworkDesc desc = {});
  ~LocalAdNetwork() override;

  // The network's published test unit of each format: always fills, answers quickly.
  static const char* TestUnit(AdFormat format);

  // Settings (main thread, before or between loads).
  void SetUnit(const std::string& unitId, AdUnitBehaviour behaviour);
  void SetHouseAds(std::vector<HouseAd> ads);
  const LocalAdNetworkDesc& Desc() const { return desc_; }
  // Timings: initialisation, the full-screen close countdown and a rewarded ad's length.
  void SetTimings(double initializeSeconds, double closeAfterSeconds, double rewardedSeconds);

  // AdNetwork.
  void Initialize(std::function<void()> done) override;
  AdHandle CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                        BannerEvents events) override;
  void LoadBanner(AdHandle banner) override;
  void ShowBanner(AdHandle banner) override;
  void HideBanner(AdHandle banner) override;
  void DestroyBanner(AdHandle banner) override;
  void Load(AdFormat format, const std::string& unitId, AdLoaded done) override;
  void SetEvents(AdHandle ad, FullScreenEvents events) override;
  void Show(AdHandle ad, std::function<void()> earned = {}) override;
  void Destroy(AdHandle ad) override;
  void Pump(double realNow) override;

  // --- What is on screen (main thread) ---
  struct BannerOnScreen {
    AdHandle handle = 0;
    std::string unitId;
    BannerSize size = BannerSize::AnchoredAdaptive;
    BannerPosition position = BannerPosition::Bottom;
    int houseAd = 0;
  };
  // Banner views that are shown and hold an ad, in creation order.
  std::vector<BannerOnScreen> VisibleBanners() const;
  struct FullScreenOnScreen {
    AdHandle handle = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    int houseAd = 0;
    double closeIn = 0.0;   // seconds until the close button appears (0: it is there)
    double rewardIn = 0.0;  // rewarded formats: seconds still to watch (0: earned)
    bool rewarded = false;  // a rewarded format
  };
  std::optional<FullScreenOnScreen> Showing() const;
  // The player's close button; false (and nothing happens) while the countdown runs.
  bool CloseShowing();
  const HouseAd& HouseAdAt(int index) const;

  // --- For tests ---
  int LoadsRequested(const std::string& unitId) const;
  int BannerViews() const { return static_cast<int>(banners_.size()); }
  bool Initialized() const { return initialized_; }
  CallbackThread& Thread() { return thread_; }

private:
  struct Banner {
    std::string unitId;
    BannerSize size;
    BannerPosition position;
    BannerEvents events{};
    bool visible = false;
    bool filled = false;
    int houseAd = 0;
    int loadGeneration = 0;  // a newer load makes an older answer stale
  };
  enum class AdState { Ready, Shown };
  struct FullScreenAd {
    AdFormat format;
    std::string unitId;
    FullScreenEvents events{};
    int houseAd = 0;
    AdState state = AdState::Ready;
  };
  struct OnScreen {
    AdHandle handle = 0;
    double shownAt = 0.0;
    std::function<void()> earned;
    bool paid = false;
  };

  const AdUnitBehaviour& BehaviourOf(const std::string& unitId) const;
  // Draws a load's outcome: true when it fills.
  bool Fills(const std::string& unitId);
  int NextHouseAd();
  void FailToShow(AdHandle ad, const std::string& why);

  LocalAdNetworkDesc desc_;
  std::map<std::string, AdUnitBehaviour> units_;
  std::vector<HouseAd> houseAds_;
  std::map<AdHandle, Banner> banners_;
  std::map<AdHandle, FullScreenAd> ads_;
  std::map<std::string, int> loadsRequested_;
  std::optional<OnScreen> onScreen_;
  std::mt19937 random_;
  AdHandle nextHandle_ = 1;
  int nextHouseAd_ = 0;
  double now_ = 0.0;
  bool initialized_ = false;
  CallbackThread thread_;
  DelayedCallbacks answers_{thread_};
};

}  // namespace sky
