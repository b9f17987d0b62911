#pragma once
// What the game needs from an advertising network: initialisation, banner views and the four
// full-screen formats. Every callback may come on the network's own thread; a handler must not
// touch game state there but queue its work to the main loop (Runtime::MainThread). Ads are
// named by handles; a handle the network no longer knows is ignored by every call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sky {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
enum class BannerSize { AnchoredAdaptive, MediumRectangle };  // full width at the bottom; 300 x 250 dp
enum class BannerPosition { Bottom, TopRight };

const char* ToString(AdFormat format);

using AdHandle = std::uint64_t;  // 0: no ad

struct AdError {
  std::string message;
};

struct BannerEvents {
  std::function<void()> loaded{};
  std::function<void(const AdError&)> failedToLoad{};
};

struct FullScreenEvents {
  std::function<void()> opened{};
  std::function<void()> closed{};
  std::function<void(const AdError&)> failedToShow{};
};

// A load's answer: an ad, or none with an error.
using AdLoaded = std::function<void(AdHandle ad, std::optional<AdError> error)>;

class AdNetwork {
public:
  virtual ~AdNetwork() = default;

  // Starts the network; `done` is called once it is ready.
  virtual void Initialize(std::function<void()> done) = 0;

  // A banner view for `unitId`, created hidden with nothing loaded.
  virtual AdHandle CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                                BannerEvents events) = 0;
  // Loads a fresh ad into the view; its events report the outcome.
  virtual void LoadBanner(AdHandle banner) = 0;
  virtual void ShowBanner(AdHandle banner) = 0;
  virtual void HideBanner(AdHandle banner) = 0;
  virtual void DestroyBanner(AdHandle banner) = 0;

  // Loads one full-screen ad of `format` (not Banner) for `unitId`.
  virtual void Load(AdFormat format, const std::string& unitId, AdLoaded done) = 0;
  virtual void SetEvents(AdHandle ad, FullScreenEvents events) = 0;
  // Shows a loaded ad once; `earned` is called when a rewarded format was watched to its end.
  virtual void Show(AdHandle ad, std::function<void()> earned = {}) = 0;
  virtual void Destroy(AdHandle ad) = 0;

  // Main loop, once a frame: lets answers whose time has come be delivered (seconds of real time).
  virtual void Pump(double realNow) = 0;
};

}  // namespace sky
