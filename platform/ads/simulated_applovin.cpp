/*
 * Plays the Applovin network in memory: loads and shows become jobs on the control's clock, and
 * their outcomes reach the game through the callback objects on the worker thread. Interstitial
 * and rewarded ads share load, isReady, takeReady and show, which are handed the unit map and
 * callbacks to work on; banners and MRecs share createView and setVisible in the same way. mutex_
 * guards the maps and the consent flag, and it is released before a game callback runs, so a
 * handler may call straight back into the network.
 */
#include "platform/ads/simulated_applovin.h"

namespace plat::ads {
namespace {

using namespace applovin;

const ErrorInfo noFill{204, "No fill"};
const ErrorInfo notReady{-24, "The ad is not ready"};
const ErrorInfo screenBusy{-23, "Another full-screen ad is showing"};
const Reward simulatedReward{"coins", 1};

AdInfo infoFor(const std::string& adUnitId) {
  return {adUnitId, "simulated", 0.0015};
}

// The origin is the top left corner, so bottom positions subtract the height. A banner at
// bottomCenter starts 50 units above the lower edge with (referenceWidth - 320) / 2 free on either
// side.
OverlayRect viewRect(AdKind kind, AdViewPosition position) {
  const float w = kind == AdKind::mrec ? 300.0f : 320.0f;
  const float h = kind == AdKind::mrec ? 250.0f : 50.0f;
  const float centreX = (referenceWidth - w) / 2;
  switch (position) {
    case AdViewPosition::topCenter:
      return {centreX, 0.0f, w, h};
    case AdViewPosition::bottomCenter:
      return {centreX, referenceHeight - h, w, h};
    case AdViewPosition::topLeft:
      return {0.0f, 0.0f, w, h};
    case AdViewPosition::bottomLeft:
      return {0.0f, referenceHeight - h, w, h};
    case AdViewPosition::centered:
      break;
  }
  return {centreX, (referenceHeight - h) / 2, w, h};
}

}  // namespace

SimulatedApplovin::SimulatedApplovin(std::shared_ptr<SimulationControl> control,
                                     std::shared_ptr<Overlay> overlay)
    : control_(std::move(control)), overlay_(std::move(overlay)) {}

void SimulatedApplovin::setSdkKey(const std::string&) {}

void SimulatedApplovin::setTestDeviceAdvertisingIdentifiers(const std::vector<std::string>&) {}

void SimulatedApplovin::setHasUserConsent(bool consent) {
  std::lock_guard lock(mutex_);
  userConsent_ = consent;
}

bool SimulatedApplovin::hasUserConsent() const {
  std::lock_guard lock(mutex_);
  return userConsent_;
}

void SimulatedApplovin::initializeSdk() {
  // The job captures a raw this, so the clock has to be stopped before this object goes away.
  control_->scheduleStart([this] { onSdkInitialized(SdkConfiguration{}); });
}

// A unit already loading ignores the request; one already loaded reports it again.
template <class Callbacks>
void SimulatedApplovin::load(Units& units, Callbacks& callbacks, const std::string& adUnitId) {
  // Held while scheduling, which fixes the lock order: this mutex, then the control's, then the
  // clock's.
  std::lock_guard lock(mutex_);
  FullScreenUnit& unit = units[adUnitId];
  if (unit.loading) return;
  if (unit.ready) {
    // Queued rather than called here, where mutex_ is still held and a handler asking for
    // readiness would deadlock.
    control_->fire([&callbacks, adUnitId] { callbacks.onAdLoaded(adUnitId, infoFor(adUnitId)); });
    return;
  }
  unit.loading = true;
  control_->scheduleLoad(SimNetwork::applovin, adUnitId,
                         [this, &units, &callbacks, adUnitId](bool filled) {
                           {
                             // The state changes before the callback, so a handler of onAdLoaded
                             // finds the unit ready and one of onAdLoadFailed can load again at
                             // once.
                             std::lock_guard done(mutex_);
                             units[adUnitId] = {false, filled};
                           }
                           if (filled)
                             callbacks.onAdLoaded(adUnitId, infoFor(adUnitId));
                           else
                             callbacks.onAdLoadFailed(adUnitId, noFill);
                         });
}

bool SimulatedApplovin::isReady(const Units& units, const std::string& adUnitId) const {
  std::lock_guard lock(mutex_);
  // find, unlike operator[], adds no entry for an unknown unit, which just counts as not ready.
  const auto it = units.find(adUnitId);
  return it != units.end() && it->second.ready;
}

// Tests and clears the flag under one lock, so two shows cannot both use the same loaded ad.
bool SimulatedApplovin::takeReady(Units& units, const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  const auto it = units.find(adUnitId);
  if (it == units.end() || !it->second.ready) return false;
  it->second.ready = false;
  return true;
}

// The show's own `presented` hook runs after the displayed callback.
void SimulatedApplovin::show(Units& units, FullScreenCallbacks& callbacks, FullScreenShow show) {
  // Copied because show is moved away below, while the refusal path still needs the identifier.
  const std::string adUnitId = show.adUnitId;
  const AdInfo info = infoFor(adUnitId);
  const auto failed = [&callbacks, adUnitId, info](const ErrorInfo& error) {
    callbacks.onAdDisplayFailed(adUnitId, error, info);
  };
  if (!takeReady(units, adUnitId)) {
    control_->fire([failed] { failed(notReady); });
    return;
  }
  // The caller's hook is moved into the new one before the assignment replaces it. It is empty for
  // interstitials, hence the check.
  show.presented = [&callbacks, adUnitId, info, then = std::move(show.presented)] {
    callbacks.onAdDisplayed(adUnitId, info);
    if (then) then();
  };
  show.closed = [&callbacks, adUnitId, info] { callbacks.onAdHidden(adUnitId, info); };
  if (control_->present(std::move(show))) return;
  {
    std::lock_guard lock(mutex_);
    // The ad was claimed before present() refused it, so it is handed back and a later show can
    // still use it.
    units[adUnitId].ready = true;
  }
  control_->fire([failed] { failed(screenBusy); });
}

void SimulatedApplovin::loadInterstitial(const std::string& adUnitId) {
  load(interstitials_, interstitial, adUnitId);
}

bool SimulatedApplovin::isInterstitialReady(const std::string& adUnitId) const {
  return isReady(interstitials_, adUnitId);
}

void SimulatedApplovin::showInterstitial(const std::string& adUnitId, const std::string&,
                                         const std::string&) {
  // Not rewarded, so the control does not call the empty earned hook; show() fills in the other
  // two.
  show(interstitials_, interstitial,
       {AdKind::interstitial, "applovin", adUnitId, false, {}, {}, {}});
}

void SimulatedApplovin::loadRewardedAd(const std::string& adUnitId) {
  load(rewardedAds_, rewarded, adUnitId);
}

bool SimulatedApplovin::isRewardedAdReady(const std::string& adUnitId) const {
  return isReady(rewardedAds_, adUnitId);
}

void SimulatedApplovin::showRewardedAd(const std::string& adUnitId, const std::string&,
                                       const std::string&) {
  const AdInfo info = infoFor(adUnitId);
  // The first hook is wrapped by show(), so revenue is reported right after onAdDisplayed. The
  // second passes through unchanged and runs if the control grants the reward. The third is set by
  // show().
  show(rewardedAds_, rewarded,
       {AdKind::rewarded,
        "applovin",
        adUnitId,
        true,
        [this, adUnitId, info] { rewarded.onAdRevenuePaid(adUnitId, info); },
        [this, adUnitId, info] { rewarded.onAdReceivedReward(adUnitId, simulatedReward, info); },
        {}});
}

void SimulatedApplovin::createView(Views& views, AdViewCallbacks& callbacks, AdKind kind,
                                   const std::string& adUnitId, AdViewPosition position) {
  auto view = std::make_shared<OverlayView>(
      overlay_, OverlayItem{kind, "applovin", adUnitId, viewRect(kind, position), std::nullopt},
      false);
  {
    std::lock_guard lock(mutex_);
    // The map is the lasting owner of the view. Storing a new one for the same unit lets go of the
    // old one, so the old view's pending load finds its weak pointer expired.
    views[adUnitId] = view;
  }
  control_->scheduleLoad(SimNetwork::applovin, adUnitId,
                         [&callbacks, adUnitId, weak = std::weak_ptr(view)](bool filled) {
                           const auto alive = weak.lock();
                           if (!alive) return;  // replaced by a newer view of the unit
                           // If setLoaded returns false for a filled load, neither callback runs.
                           if (filled && alive->setLoaded(true))
                             callbacks.onAdLoaded(adUnitId, infoFor(adUnitId));
                           else if (!filled)
                             callbacks.onAdLoadFailed(adUnitId, noFill);
                         });
}

void SimulatedApplovin::setVisible(Views& views, const std::string& adUnitId, bool visible) {
  std::lock_guard lock(mutex_);
  const auto it = views.find(adUnitId);
  // A unit without a view is ignored, so a show that comes before the create is not remembered.
  if (it != views.end()) it->second->setVisible(visible);
}

void SimulatedApplovin::createMRec(const std::string& adUnitId, AdViewPosition position) {
  createView(mrecs_, mrec, AdKind::mrec, adUnitId, position);
}

void SimulatedApplovin::showMRec(const std::string& adUnitId) {
  setVisible(mrecs_, adUnitId, true);
}

void SimulatedApplovin::hideMRec(const std::string& adUnitId) {
  setVisible(mrecs_, adUnitId, false);
}

void SimulatedApplovin::createBanner(const std::string& adUnitId, AdViewPosition position) {
  createView(banners_, banner, AdKind::banner, adUnitId, position);
}

void SimulatedApplovin::setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                const std::string& value) {
  std::lock_guard lock(mutex_);
  bannerExtras_[adUnitId][key] = value;
}

void SimulatedApplovin::showBanner(const std::string& adUnitId) {
  setVisible(banners_, adUnitId, true);
}

void SimulatedApplovin::hideBanner(const std::string& adUnitId) {
  setVisible(banners_, adUnitId, false);
}

}  // namespace plat::ads
