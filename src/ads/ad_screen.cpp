/*
 * Copies the local network's current answers into the widgets on each late frame, so no ad state
 * of its own carries over from one frame to the next. The visible banners are sorted into the two
 * banner sets by position, then a showing full-screen ad fills its own set, and a root with
 * nothing to show is switched off. Closing runs the other way: Close passes the request to the
 * network, and a later OnLateFrame draws whatever the network then reports.
 */
#include "ads/ad_screen.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/scene/runtime.h"
#include "platform/services/local_ad_network.h"

namespace sky {

namespace {

void SetActive(const Ref<Entity>& entity, bool on) {
  if (Entity* e = entity.Get(); e && e->ActiveSelf() != on) e->SetActive(on);
}

// Only a changed text is written, so an unchanged banner costs no new layout.
void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get(); t && t->text != value) t->text = value;
}

// Rounds up, so 2.3 reads 3. The 1e-6 absorbs rounding noise: 3.0000001 still reads 3, not 4.
int WholeSecondsLeft(double seconds) { return static_cast<int>(std::ceil(seconds - 1e-6)); }

const char* KindLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "REWARDED AD";
    case AdFormat::RewardedInterstitial:
      return "REWARDED AD - LEVEL PRIZE";
    case AdFormat::AppOpen:
      return "AD - WELCOME BACK";
    default:
      return "AD";
  }
}

}  // namespace

std::string AdScreen::CountdownText(bool rewarded, double closeIn, double rewardIn) {
  if (rewarded && rewardIn > 0.0) {
    const std::string reward = fmt::format("Reward in {} s", WholeSecondsLeft(rewardIn));
    // With rewarded set, closeIn 0 and rewardIn 4.2 this gives "Reward in 5 s - closing now
    // forfeits it".
    return closeIn > 0.0 ? reward : reward + " - closing now forfeits it";
  }
  if (rewarded) return "Reward earned";
  if (closeIn > 0.0) return fmt::format("Close in {}", WholeSecondsLeft(closeIn));
  return "";
}

void AdScreen::Close() {
  if (auto* network = GetRuntime().Service<LocalAdNetwork>()) network->CloseShowing();
}

void AdScreen::OnLateFrame() {
  const LocalAdNetwork* network = GetRuntime().Service<LocalAdNetwork>();
  bool bottom = false;
  bool rect = false;
  if (network) {
    for (const LocalAdNetwork::BannerOnScreen& banner : network->VisibleBanners()) {
      BannerWidgets& widgets = banner.position == BannerPosition::Bottom ? bottomBanner : rectangle;
      bool& shown = banner.position == BannerPosition::Bottom ? bottom : rect;
      // The first banner listed for a place wins; a second one there would overwrite its texts.
      if (shown) continue;
      shown = true;
      const HouseAd& ad = network->HouseAdAt(banner.houseAd);
      SetText(widgets.headline, ad.headline);
      SetText(widgets.body, ad.body);
    }
  }
  SetActive(bottomBanner.root, bottom);
  SetActive(rectangle.root, rect);

  const auto showing = network ? network->Showing() : std::nullopt;
  SetActive(fullScreen.root, showing.has_value());
  if (!showing) return;
  const HouseAd& ad = network->HouseAdAt(showing->houseAd);
  SetText(fullScreen.kind, KindLabel(showing->format));
  SetText(fullScreen.headline, ad.headline);
  SetText(fullScreen.body, ad.body);
  SetText(fullScreen.action, ad.action);
  SetText(fullScreen.countdown, CountdownText(showing->rewarded, showing->closeIn, showing->rewardIn));
  if (Button* close = fullScreen.closeButton.Get())
    SetActive(Ref<Entity>(close->GetEntity()), showing->closeIn <= 0.0);
  if (UiImage* bar = fullScreen.progress.Get()) {
    const auto& desc = network->Desc();
    const double length = showing->rewarded ? desc.rewardedSeconds : desc.closeAfterSeconds;
    const double left = showing->rewarded ? showing->rewardIn : showing->closeIn;
    // With a length of 5 and 2 left the bar is 0.6 full; a zero length gives a full bar instead of
    // a division by zero.
    bar->SetFillAmount(length > 0.0 ? static_cast<float>(1.0 - left / length) : 1.0f);
  }
}

}  // namespace sky
