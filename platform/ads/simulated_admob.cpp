/*
 * Imitates the Admob network on top of a shared SimulationControl. Loads go to its scheduleLoad,
 * which reports whether the request was filled, and full-screen ads go to its present with
 * callbacks for opening, reward and closing. Banner and MREC views go through an OverlayView
 * instead and do not compete for the screen. The callbacks hold a shared_ptr to their ad, so ads
 * must be made with make_shared, and they live on while a callback is pending even if the game
 * lets go of them.
 */
#include "platform/ads/simulated_admob.h"

#include <atomic>

namespace plat::ads {
namespace {

using namespace admob;

const AdError noFill{"No fill", 3};
const AdError alreadyShown{"The ad has already been shown", 1};
// Has the same number as alreadyShown, so only the message tells the two apart.
const AdError notReady{"The ad is not ready", 1};
const AdError screenBusy{"Another full-screen ad is showing", 2};
const Reward simulatedReward{"coins", 1};
const AdValue simulatedPaid{"USD", 1500};

// Places a view against an edge or corner of the reference screen, or in its middle. A 320×50 view
// at the bottom gets x = (1280 - 320) / 2 = 480 and y = 720 - 50 = 670.
OverlayRect viewRect(AdSize size, AdPosition position) {
  const auto w = static_cast<float>(size.width);
  const auto h = static_cast<float>(size.height);
  const float left = 0.0f, centreX = (referenceWidth - w) / 2, right = referenceWidth - w;
  const float top = 0.0f, centreY = (referenceHeight - h) / 2, bottom = referenceHeight - h;
  switch (position) {
    case AdPosition::top:
      return {centreX, top, w, h};
    case AdPosition::bottom:
      return {centreX, bottom, w, h};
    case AdPosition::topLeft:
      return {left, top, w, h};
    case AdPosition::topRight:
      return {right, top, w, h};
    case AdPosition::bottomLeft:
      return {left, bottom, w, h};
    case AdPosition::bottomRight:
      return {right, bottom, w, h};
    case AdPosition::center:
      break;
  }
  return {centreX, centreY, w, h};
}

class SimBannerView final : public BannerView, public std::enable_shared_from_this<SimBannerView> {
 public:
  // The view starts out visible, so it comes up on its first fill without a call to show. A view
  // of exactly the medium rectangle size counts as an MREC, any other size as a banner.
  SimBannerView(std::shared_ptr<SimulationControl> control, std::shared_ptr<Overlay> overlay,
                const std::string& adUnitId, AdSize size, AdPosition position)
      : control_(std::move(control)),
        adUnitId_(adUnitId),
        view_(std::move(overlay),
              {size == mediumRectangleSize ? AdKind::mrec : AdKind::banner, "admob", adUnitId,
               viewRect(size, position), std::nullopt},
              true) {}

  void loadAd(const AdRequest&) override {
    control_->scheduleLoad(SimNetwork::admob, adUnitId_,
                           [self = shared_from_this()](bool filled) { self->finishLoad(filled); });
  }
  void show() override { view_.setVisible(true); }
  void hide() override { view_.setVisible(false); }
  void destroy() override { view_.retire(); }

 private:
  void finishLoad(bool filled) {
    // A failed load leaves the view's state alone, so an ad that is already up stays up.
    if (!filled) {
      onAdFailedToLoad(noFill);
      return;
    }
    // The item goes on the overlay before the callback, so a handler that asks the overlay finds
    // it there. After destroy, setLoaded returns false and a late fill neither draws nor reports.
    if (view_.setLoaded(true)) onAdLoaded();
  }

  std::shared_ptr<SimulationControl> control_;
  const std::string adUnitId_;
  OverlayView view_;
};

// Interstitial and rewarded ads: an object that loads, then shows once per load.
template <class Interface>
class SimLoadableAd : public Interface,
                      public std::enable_shared_from_this<SimLoadableAd<Interface>> {
 public:
  SimLoadableAd(std::shared_ptr<SimulationControl> control, const std::string& adUnitId)
      : control_(std::move(control)), adUnitId_(adUnitId) {}

  void loadAd(const AdRequest&) override {
    control_->scheduleLoad(SimNetwork::admob, adUnitId_,
                           [self = this->shared_from_this()](bool filled) {
                             // A load that ends after destroy is dropped, with neither callback
                             // fired.
                             if (self->destroyed_) return;
                             // Set before the callback, so a handler can call show straight away.
                             // An unfilled load also clears an ad left from an earlier load.
                             self->loaded_ = filled;
                             if (filled)
                               self->onAdLoaded();
                             else
                               self->onAdFailedToLoad(noFill);
                           });
  }
  void destroy() override { destroyed_ = true; }

 protected:
  // Puts the loaded ad on screen; false when it is not loaded or the screen is taken.
  bool present(FullScreenShow show) {
    // The exchange claims the ad in one step: of two shows at the same moment, one sees true and
    // goes on, the other gets false. It stays cleared after a successful show, so the next show
    // needs a new load.
    if (destroyed_ || !loaded_.exchange(false)) return false;
    if (control_->present(std::move(show))) return true;
    // The screen was taken, so the ad is put back and can be shown later without another load.
    loaded_ = true;
    return false;
  }
  std::shared_ptr<SimLoadableAd> self() { return this->shared_from_this(); }

  std::shared_ptr<SimulationControl> control_;
  const std::string adUnitId_;

 private:
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
};

class SimInterstitial final : public SimLoadableAd<InterstitialAd> {
 public:
  using SimLoadableAd::SimLoadableAd;
  // The result of present is ignored: a show that cannot go ahead fires no callback, unlike the
  // one of a rewarded ad.
  void show() override {
    auto me = self();
    present({AdKind::interstitial,
             "admob",
             adUnitId_,
             false,
             [me] { me->onAdOpening(); },
             {},
             [me] { me->onAdClosed(); }});
  }
};

class SimRewarded final : public SimLoadableAd<RewardedAd> {
 public:
  using SimLoadableAd::SimLoadableAd;
  void show() override {
    auto me = self();
    const bool shown =
        present({AdKind::rewarded, "admob", adUnitId_, true, [me] { me->onAdOpening(); },
                 [me] { me->onUserEarnedReward(simulatedReward); }, [me] { me->onAdClosed(); }});
    // An ad that is not loaded and a screen that is taken both end here, with the same error. In
    // the second case the ad is still loaded.
    if (!shown) control_->fire([me] { me->onAdFailedToShow(notReady); });
  }
};

// Rewarded interstitial and app-open ads: handed over loaded, shown at most once.
template <class Interface>
class SimHandedOverAd : public Interface,
                        public std::enable_shared_from_this<SimHandedOverAd<Interface>> {
 public:
  SimHandedOverAd(std::shared_ptr<SimulationControl> control, const std::string& adUnitId)
      : control_(std::move(control)), adUnitId_(adUnitId) {}

 protected:
  // Dismissal ends the showing; a second show or a taken screen fails to present.
  void presentOnce(AdKind kind, bool rewarded, std::function<void()> presented,
                   std::function<void()> earned) {
    auto me = this->shared_from_this();
    const auto failed = [me](const AdError& error) {
      me->onAdFailedToPresentFullScreenContent(error);
    };
    // Marked as used before presenting, so two shows at once cannot both reach the screen; the
    // later one is told that the ad was already shown.
    if (used_.exchange(true)) {
      control_->fire([failed] { failed(alreadyShown); });
      return;
    }
    if (control_->present({kind, "admob", adUnitId_, rewarded, std::move(presented),
                           std::move(earned), [me] { me->onAdDidDismissFullScreenContent(); }}))
      return;
    // A taken screen does not use up the ad: the mark is cleared before the error goes out, so a
    // handler may try again.
    used_ = false;
    control_->fire([failed] { failed(screenBusy); });
  }
  std::shared_ptr<SimHandedOverAd> self() { return this->shared_from_this(); }

 private:
  const std::shared_ptr<SimulationControl> control_;
  const std::string adUnitId_;
  std::atomic<bool> used_{false};
};

class SimRewardedInterstitial final : public SimHandedOverAd<RewardedInterstitialAd> {
 public:
  using SimHandedOverAd::SimHandedOverAd;
  void show(std::function<void(const Reward&)> onReward) override {
    auto me = self();
    // The reward goes to the callback given to this show, not to a slot of the ad. Presenting
    // fires the presented event first, then the paid event.
    presentOnce(
        AdKind::rewardedinterstitial, true,
        [me] {
          me->onAdDidPresentFullScreenContent();
          me->onPaidEvent(simulatedPaid);
        },
        [onReward] { onReward(simulatedReward); });
  }
};

class SimAppOpen final : public SimHandedOverAd<AppOpenAd> {
 public:
  using SimHandedOverAd::SimHandedOverAd;
  void show() override {
    auto me = self();
    // App-open ads earn nothing, so the reward flag is false and the reward callback is empty.
    presentOnce(AdKind::appopen, false,
                [me] {
                  me->onAdDidPresentFullScreenContent();
                  me->onAdDidRecordImpression();
                  me->onPaidEvent(simulatedPaid);
                },
                {});
  }
};

// The ad object is made only on a fill. The callback gets either an ad and no error, or nullptr
// and noFill.
template <class Ad, class Done>
void loadHandedOver(const std::shared_ptr<SimulationControl>& control, const std::string& adUnitId,
                    Done onLoaded) {
  control->scheduleLoad(SimNetwork::admob, adUnitId,
                        [control, adUnitId, onLoaded = std::move(onLoaded)](bool filled) {
                          if (filled)
                            onLoaded(std::make_shared<Ad>(control, adUnitId), std::nullopt);
                          else
                            onLoaded(nullptr, noFill);
                        });
}

}  // namespace

SimulatedAdmob::SimulatedAdmob(Runtime& runtime, std::shared_ptr<SimulationControl> control,
                               std::shared_ptr<Overlay> overlay)
    : runtime_(runtime), control_(std::move(control)), overlay_(std::move(overlay)) {}

// Test devices get the same simulated ads as every other device.
void SimulatedAdmob::setRequestConfiguration(const RequestConfiguration&) {}

void SimulatedAdmob::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  control_->scheduleStart([onComplete = std::move(onComplete)] { onComplete({}); });
}

void SimulatedAdmob::executeOnMainThread(std::function<void()> action) {
  runtime_.postToMainThread(std::move(action));
}

std::shared_ptr<BannerView> SimulatedAdmob::createBannerView(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
  // Only views need the overlay here; the full-screen ads are given just the control.
  return std::make_shared<SimBannerView>(control_, overlay_, adUnitId, size, position);
}

std::shared_ptr<InterstitialAd> SimulatedAdmob::createInterstitialAd(const std::string& adUnitId) {
  return std::make_shared<SimInterstitial>(control_, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAdmob::createRewardedAd(const std::string& adUnitId) {
  return std::make_shared<SimRewarded>(control_, adUnitId);
}

void SimulatedAdmob::loadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                                RewardedInterstitialLoaded onLoaded) {
  loadHandedOver<SimRewardedInterstitial>(control_, adUnitId, std::move(onLoaded));
}

// The orientation and the request have no effect on the simulated ad.
void SimulatedAdmob::loadAppOpenAd(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                   AppOpenLoaded onLoaded) {
  loadHandedOver<SimAppOpen>(control_, adUnitId, std::move(onLoaded));
}

}  // namespace plat::ads
