/*
 * Loads, shows and reloads interstitials for two Admob units and one Applovin unit. The paired
 * Admob methods forward to shared functions that reach the fields of one unit through the member
 * pointers of an InterstitialUnit. A request creates the ad through nextFrame, the loaded handler
 * sets the flag that showing tests, and a close or failed load leads back to a new request. The
 * Applovin half attaches its handlers before each load, detaches them when the ad ends or fails,
 * and waits longer after each failed load in a row.
 */
#include "ads/VelnorSDK.h"
#include "ads/VelnorSDKUnits.h"
#include "platform/ads/networks.h"
#include "platform/core/log.h"

using namespace plat::ads;

// The entries are matched by position to the fields of InterstitialUnit. The loaded and requested
// pointers have the same type, so swapping them would still compile and would break both the
// request guard and the show check.
const VelnorSDK::InterstitialUnit VelnorSDK::priorityInterstitial{
    &VelnorSDK::interstitialAd_P,
    &VelnorSDK::IsIntersitialLoadedAdmob_P,
    &VelnorSDK::isIntersitialRequested_P,
    &DataCountainer::Priority_interAdmobID,
    &VelnorSDK::interEvents_P,
    &VelnorSDK::CreateInterstitialAd_P,
    {&VelnorSDK::HandleOnAdLoadedInter_P, &VelnorSDK::HandleOnAdFailedToLoadInter_P,
     &VelnorSDK::HandleOnAdOpeningInter_P, &VelnorSDK::HandleOnAdClosedInter_P},
    "Priority Admob interstitial shown",
};

// Every field pointer here must name state that priorityInterstitial does not use, since the
// shared functions would otherwise let one unit overwrite the flags or the ad of the other.
const VelnorSDK::InterstitialUnit VelnorSDK::normalInterstitial{
    &VelnorSDK::interstitialAd,
    &VelnorSDK::IsIntersitialLoadedAdmob,
    &VelnorSDK::isIntersitialRequested,
    &DataCountainer::interAdmobID,
    &VelnorSDK::interEvents,
    &VelnorSDK::CreateInterstitialAd,
    {&VelnorSDK::HandleOnAdLoadedInter, &VelnorSDK::HandleOnAdFailedToLoadInter,
     &VelnorSDK::HandleOnAdOpeningInter, &VelnorSDK::HandleOnAdClosedInter},
    "Normal Admob interstitial shown",
};

void VelnorSDK::RequestAndLoadInterstitialAd_P() {
  requestInterstitial(priorityInterstitial);
}
void VelnorSDK::RequestAndLoadInterstitialAd() {
  requestInterstitial(normalInterstitial);
}
void VelnorSDK::RequestIntersitialOnCloseEvent_P() {
  RequestAndLoadInterstitialAd_P();
}
void VelnorSDK::RequestIntersitialOnCloseEvent() {
  RequestAndLoadInterstitialAd();
}
// Exists as a method without parameters because the unit table stores it as its create pointer,
// which requestInterstitial hands to nextFrame.
void VelnorSDK::CreateInterstitialAd_P() {
  createInterstitial(priorityInterstitial);
}
void VelnorSDK::CreateInterstitialAd() {
  createInterstitial(normalInterstitial);
}
// The requested flag stays true after a load, so further requests are ignored until
// interstitialEnded clears it.
void VelnorSDK::HandleOnAdLoadedInter_P() {
  IsIntersitialLoadedAdmob_P = true;
}
void VelnorSDK::HandleOnAdLoadedInter() {
  IsIntersitialLoadedAdmob = true;
}
void VelnorSDK::HandleOnAdFailedToLoadInter_P(const AdError&) {
  interstitialEnded(priorityInterstitial);
}
void VelnorSDK::HandleOnAdFailedToLoadInter(const AdError&) {
  interstitialEnded(normalInterstitial);
}
void VelnorSDK::HandleOnAdOpeningInter_P() {}
void VelnorSDK::HandleOnAdOpeningInter() {}
void VelnorSDK::HandleOnAdClosedInter_P() {
  interstitialEnded(priorityInterstitial);
}
void VelnorSDK::HandleOnAdClosedInter() {
  interstitialEnded(normalInterstitial);
}
void VelnorSDK::ShowInterstitialAdmob_P() {
  showInterstitial(priorityInterstitial);
}
void VelnorSDK::ShowInterstitialAdmob() {
  showInterstitial(normalInterstitial);
}
void VelnorSDK::UnRegisterInterEvents_P() {
  unregisterInterstitial(priorityInterstitial);
}
void VelnorSDK::UnRegisterInterEvents() {
  unregisterInterstitial(normalInterstitial);
}
void VelnorSDK::DestroyInterstitialAd_P() {
  destroyInterstitial(priorityInterstitial);
}
void VelnorSDK::DestroyInterstitialAd() {
  destroyInterstitial(normalInterstitial);
}

void VelnorSDK::requestInterstitial(const InterstitialUnit& unit) {
  // One request at a time for each unit: the flag covers the whole life of an ad, from the request
  // through loading and showing to its close or failure.
  if (this->*unit.requested) return;
  this->*unit.requested = true;
  this->*unit.loaded = false;
  if ((commonIds.*unit.releaseId).empty()) return;
  if (this->*unit.ad) {
    // Detaching comes before destroy so that an event from the outgoing ad cannot reach
    // interstitialEnded and reset the flags just set for the new request. When the call comes from
    // interstitialEnded the callbacks are already off, and this detaches a second time.
    unregisterInterstitial(unit);
    (this->*unit.ad)->destroy();
  }
  nextFrame(unit.create);
}

void VelnorSDK::createInterstitial(const InterstitialUnit& unit) {
  // A reference to the member itself, so the assignment below replaces the unit's ad and drops
  // this object's hold on the previous one.
  auto& adObject = this->*unit.ad;
  adObject = Networks::admob().createInterstitialAd(
      admobUnitId(commonIds.InterAdmobTestID, commonIds.*unit.releaseId));
  // Handlers go on before loadAd, so that no load result can arrive while nobody listens; a missed
  // result would leave the requested flag set.
  addAdCallbacks(*adObject, this->*unit.events, unit.handlers);
  adObject->loadAd(CreateAdRequest());
}

// A failed load and a close both start the next request at once.
void VelnorSDK::interstitialEnded(const InterstitialUnit& unit) {
  // Must be cleared before requestInterstitial at the end, which would otherwise return at its
  // guard and end the reload cycle.
  this->*unit.requested = false;
  unregisterInterstitial(unit);
  this->*unit.loaded = false;
  requestInterstitial(unit);
}

void VelnorSDK::showInterstitial(const InterstitialUnit& unit) {
  // The loaded handler is attached only after createInterstitial has stored the ad, so a true flag
  // also means the pointer used below is set.
  if (!(this->*unit.loaded)) return;
  (this->*unit.ad)->show();
  if (isDebugBuild) plat::Log::warning(unit.shownLog);
}

void VelnorSDK::unregisterInterstitial(const InterstitialUnit& unit) {
  // The ad may be null before the first creation; removeAdCallbacks then closes the subscription
  // and skips the removals.
  removeAdCallbacks((this->*unit.ad).get(), this->*unit.events);
}

void VelnorSDK::destroyInterstitial(const InterstitialUnit& unit) {
  if (this->*unit.ad) (this->*unit.ad)->destroy();
}

void VelnorSDK::InitializeInterstitialAds() {
  registerInterApplovinEvents();
  LoadInterstitial();
}

void VelnorSDK::registerInterApplovinEvents() {
  // Makes repeated calls harmless: InitializeInterstitialAds registers, and the LoadInterstitial
  // it calls next tries again and stops here, so no handler is added twice.
  if (interApplovinEvents.isOpen()) return;
  registerFullScreenEvents(
      Networks::applovin().interstitial, interApplovinEvents,
      {&VelnorSDK::OnInterstitialLoadedEvent, &VelnorSDK::OnInterstitialLoadFailedEvent,
       &VelnorSDK::OnInterstitialDisplayedEvent, &VelnorSDK::OnInterstitialAdFailedToDisplayEvent,
       &VelnorSDK::OnInterstitialClickedEvent, &VelnorSDK::OnInterstitialHiddenEvent});
}

void VelnorSDK::UnregisterInterApplovinEvents() {
  removeFullScreenEvents(Networks::applovin().interstitial, interApplovinEvents);
}

void VelnorSDK::LoadInterstitial() {
  // Needed on every load, because the handlers for a failed load, a failed display and a hidden ad
  // all unregister before they lead back here.
  registerInterApplovinEvents();
  if (!commonIds.interApplovinID.empty())
    Networks::applovin().loadInterstitial(commonIds.interApplovinID);
}

void VelnorSDK::ShowInterstitialAppLovin() {
  applovin::Network& network = Networks::applovin();
  if (network.isInterstitialReady(commonIds.interApplovinID))
    network.showInterstitial(commonIds.interApplovinID);
}

void VelnorSDK::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
  // The next failure then counts as the first again and waits 2 seconds.
  retryAttemptInterstitial = 0;
}

void VelnorSDK::OnInterstitialLoadFailedEvent(const std::string&, const ErrorInfo&) {
  // Counted before the delay is worked out: the first failure gives 2 to the power 1, or 2
  // seconds, the third gives 8, and from the sixth on the exponent is held at 6, or 64 seconds.
  retryAttemptInterstitial += 1;
  const float delay = applovinRetryDelaySeconds(retryAttemptInterstitial);
  UnregisterInterApplovinEvents();
  invoke("LoadInterstitial", delay, [this] { LoadInterstitial(); });
}

void VelnorSDK::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}

void VelnorSDK::OnInterstitialAdFailedToDisplayEvent(const std::string&, const ErrorInfo&,
                                                     const AdInfo&) {
  // Unlike a failed load, a failed display reloads without delay and leaves the retry count as it
  // is.
  UnregisterInterApplovinEvents();
  LoadInterstitial();
}

void VelnorSDK::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void VelnorSDK::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
  UnregisterInterApplovinEvents();
  LoadInterstitial();
}
