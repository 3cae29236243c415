/*
 * Runs the Admob banners, the Admob MREC and Applovin's MREC and banner. The priority and normal
 * Admob banners share one set of methods, driven by two tables of member pointers; a show call
 * starts with the priority unit, and a failed load passes control to the other. The MREC tries
 * Admob first and turns to Applovin if that one is loaded. Load results arrive after the call that
 * asked for them, so the loaded handlers check the hide marks before leaving an ad visible.
 */
#include "ads/VelnorSDK.h"
#include "ads/VelnorSDKUnits.h"
#include "platform/ads/networks.h"
#include "platform/core/log.h"

using namespace plat::ads;

// The rows follow the member order of BannerUnit. Loaded, requested and shown all point to bool
// members, so exchanging two of them compiles and breaks the guards below.
const VelnorSDK::BannerUnit VelnorSDK::priorityBanner{
    &VelnorSDK::bannerView_P,
    &VelnorSDK::IsBannerLoadedAdmob_P_,
    &VelnorSDK::isRequestedBannerAdmob_P,
    &VelnorSDK::isBannerAdmobShowed_P,
    &DataCountainer::Priority_bannerAdmobID,
    &VelnorSDK::bannerEvents_P,
    {&VelnorSDK::HandleOnAdLoadedBanner_P, &VelnorSDK::HandleOnAdFailedToLoadBanner_P,
     &VelnorSDK::HandleOnAdOpenedBanner_P, &VelnorSDK::HandleOnAdClosedBanner_P},
    &VelnorSDK::ShowBannerAdAdmob,
    "priority Admob banner loaded",
};

const VelnorSDK::BannerUnit VelnorSDK::normalBanner{
    &VelnorSDK::bannerView,
    &VelnorSDK::IsBannerLoadedAdmob_,
    &VelnorSDK::isRequestedBannerAdmob,
    &VelnorSDK::isBannerAdmobShowed,
    &DataCountainer::bannerAdmobID,
    &VelnorSDK::bannerEvents,
    {&VelnorSDK::HandleOnAdLoadedBanner, &VelnorSDK::HandleOnAdFailedToLoadBanner,
     &VelnorSDK::HandleOnAdOpenedBanner, &VelnorSDK::HandleOnAdClosedBanner},
    &VelnorSDK::ShowBannerAdAdmob_P,
    "Normal Admob banner loaded",
};

void VelnorSDK::ShowBannerAdAdmob_P() {
  showBannerUnit(priorityBanner);
}
void VelnorSDK::ShowBannerAdAdmob() {
  showBannerUnit(normalBanner);
}
void VelnorSDK::RequestBannerAd_P() {
  requestBanner(priorityBanner);
}
void VelnorSDK::RequestBannerAd() {
  requestBanner(normalBanner);
}
void VelnorSDK::DestroyBannerAd_P() {
  destroyBanner(priorityBanner);
}
void VelnorSDK::DestroyBannerAd() {
  destroyBanner(normalBanner);
}
void VelnorSDK::HideBannerAdAdmob_P() {
  if (bannerView_P) bannerView_P->hide();
}
void VelnorSDK::HideBannerAdAdmob() {
  isBannerAdmobShowed = false;
  if (bannerView) bannerView->hide();
}
void VelnorSDK::UnRegisterBannerEvents_P() {
  unregisterBanner(priorityBanner);
}
void VelnorSDK::UnRegisterBannerEvents() {
  unregisterBanner(normalBanner);
}
void VelnorSDK::HandleOnAdLoadedBanner_P() {
  bannerLoaded(priorityBanner);
}
void VelnorSDK::HandleOnAdLoadedBanner() {
  bannerLoaded(normalBanner);
}
void VelnorSDK::HandleOnAdFailedToLoadBanner_P(const AdError&) {
  bannerFailed(priorityBanner);
}
void VelnorSDK::HandleOnAdFailedToLoadBanner(const AdError&) {
  bannerFailed(normalBanner);
}
void VelnorSDK::HandleOnAdOpenedBanner_P() {}
void VelnorSDK::HandleOnAdOpenedBanner() {}
// Lets the unit be requested again; its view and loaded flag stay as they are.
void VelnorSDK::HandleOnAdClosedBanner_P() {
  isRequestedBannerAdmob_P = false;
}
void VelnorSDK::HandleOnAdClosedBanner() {
  isRequestedBannerAdmob = false;
}

// A loaded banner is reused only at the position it was created for. With one loaded at the top,
// ShowBanner shows it again, while ShowBannerBottom finds bottom unequal to top, destroys it and
// requests another.
void VelnorSDK::showBannerUnit(const BannerUnit& unit) {
  if (this->*unit.loaded && adPosition == LoadedBannerPosition) {
    this->*unit.shown = true;
    (this->*unit.view)->show();
    return;
  }
  // Also clears the requested flag. Without this, requestBanner would return at its first test
  // whenever an earlier request had left the flag set.
  destroyBanner(unit);
  requestBanner(unit);
}

// At most one banner view exists: a request of either banner destroys both.
void VelnorSDK::requestBanner(const BannerUnit& unit) {
  if (this->*unit.requested) return;
  this->*unit.requested = true;
  this->*unit.loaded = false;
  // The release identifier decides even when the test unit would be used, so an empty one switches
  // the unit off in development builds too.
  if ((commonIds.*unit.releaseId).empty()) return;
  if (bannerView_P) DestroyBannerAd_P();
  if (bannerView) DestroyBannerAd();
  auto& view = this->*unit.view;
  view = Networks::admob().createBannerView(
      admobUnitId(commonIds.BannerAdmobTestID, commonIds.*unit.releaseId), admob::bannerSize,
      adPosition);
  // Recorded together with the creation, so a later show can tell whether this view still fits the
  // wanted position.
  LoadedBannerPosition = adPosition;
  // The handlers go on before loadAd, so its result cannot arrive unheard.
  addAdCallbacks(*view, this->*unit.events, unit.handlers);
  view->loadAd(CreateAdRequest());
}

void VelnorSDK::destroyBanner(const BannerUnit& unit) {
  // The flags are cleared before the null test, so a unit whose request created no view is reset
  // as well.
  this->*unit.shown = false;
  this->*unit.requested = false;
  this->*unit.loaded = false;
  auto& view = this->*unit.view;
  if (!view) return;
  // Needs the view, so it precedes the reset. Removing the handlers before destroy() also keeps
  // late callbacks of the old view from changing the flags of a new one.
  unregisterBanner(unit);
  view->destroy();
  view.reset();
}

void VelnorSDK::unregisterBanner(const BannerUnit& unit) {
  removeAdCallbacks((this->*unit.view).get(), this->*unit.events);
}

void VelnorSDK::bannerLoaded(const BannerUnit& unit) {
  const bool hideCalled = BannerHideCalled;
  // Set before HideBanner is called, because that method hides only a unit marked as shown. If
  // HideBanner ran during the load, the flag becomes true here and the call below then hides the
  // view.
  this->*unit.shown = true;
  this->*unit.loaded = true;
  if (hideCalled) HideBanner();
  if (isDebugBuild) plat::Log::warning(unit.loadedLog);
}

// Falls back to the other banner at once; its outcome arrives in a later frame.
void VelnorSDK::bannerFailed(const BannerUnit& unit) {
  // If the priority unit fails, the normal one is requested; if that fails too, the priority one
  // is tried again. The alternation ends when a load succeeds or the next unit has no release
  // identifier. A hide mark does not stop it but is applied to the banner that finally loads.
  this->*unit.requested = false;
  this->*unit.loaded = false;
  destroyBanner(unit);
  (this->*unit.showOther)();
}

void VelnorSDK::ShowMrecAdAdmob() {
  // The flag vouches for the view, so it must be false whenever mrecViewAdmob is null.
  if (IsLoadedMrecAdmob_) {
    isMrecAdmobShowed = true;
    mrecViewAdmob->show();
    return;
  }
  RequestMrecAdAdmob();
}

void VelnorSDK::RequestMrecAdAdmob() {
  if (isRequestedMrecAdmob) return;
  IsLoadedMrecAdmob_ = false;
  isRequestedMrecAdmob = true;
  if (commonIds.mrecAdmobID.empty()) return;
  if (mrecViewAdmob) {
    // The old view's handlers come off first, so a late callback from it cannot be taken for a
    // result of the new view.
    UnRegisterMrecAdmobEvents();
    mrecViewAdmob->destroy();
  }
  mrecViewAdmob = Networks::admob().createBannerView(
      admobUnitId(commonIds.MrecAdmobTestID, commonIds.mrecAdmobID), admob::mediumRectangleSize,
      admob::AdPosition::bottomLeft);
  addAdCallbacks(*mrecViewAdmob, mrecAdmobEvents,
                 {&VelnorSDK::HandleOnAdLoadedMrec, &VelnorSDK::HandleOnAdFailedToLoadMrec,
                  &VelnorSDK::HandleOnAdOpenedMrec, &VelnorSDK::HandleOnAdClosedMrec});
  mrecViewAdmob->loadAd(CreateAdRequest());
}

void VelnorSDK::HideMrecAdAdmob() {
  if (mrecViewAdmob) mrecViewAdmob->hide();
  isMrecAdmobShowed = false;
}

void VelnorSDK::DestroyMrecAd() {
  // Runs without a view as well, which closes the registration in either case; the view itself is
  // needed only further down.
  UnRegisterMrecAdmobEvents();
  if (!mrecViewAdmob) return;
  isRequestedMrecAdmob = false;
  isMrecAdmobShowed = false;
  mrecViewAdmob->destroy();
  mrecViewAdmob.reset();
}

void VelnorSDK::UnRegisterMrecAdmobEvents() {
  removeAdCallbacks(mrecViewAdmob.get(), mrecAdmobEvents);
}

void VelnorSDK::HandleOnAdLoadedMrec() {
  const bool hideCalled = MrecHideCalled;
  // Marked as shown before HideMREC runs, because that method picks the network by this flag. With
  // the flag still false it would hide the Applovin MREC and leave this one visible.
  isMrecAdmobShowed = true;
  IsLoadedMrecAdmob_ = true;
  if (hideCalled) HideMREC();
}

void VelnorSDK::HandleOnAdFailedToLoadMrec(const AdError&) {
  IsLoadedMrecAdmob_ = false;
  // Cleared here because DestroyMrecAd clears it only when a view exists; a flag left set would
  // block the new request below.
  isRequestedMrecAdmob = false;
  DestroyMrecAd();
  // Applovin steps in only with an MREC already loaded. Otherwise Admob is asked again, and this
  // repeats with each failure until one of the two networks has an ad.
  if (mrecAdstatusLoaded_)
    ShowMRECApplovin();
  else
    ShowMrecAdAdmob();
}

void VelnorSDK::HandleOnAdOpenedMrec() {}

void VelnorSDK::HandleOnAdClosedMrec() {
  isRequestedMrecAdmob = false;
}

void VelnorSDK::InitializeMRecAds() {
  if (isMrecRequested) return;
  mrecAdstatusLoaded_ = false;
  isMrecRequested = true;
  // With no identifier mrecAdstatusLoaded_ stays false, so a failed Admob MREC does not turn to
  // Applovin.
  if (commonIds.mrecApplovinID.empty()) return;
  Networks::applovin().createMRec(commonIds.mrecApplovinID, applovin::AdViewPosition::bottomLeft);
  registerAdViewEvents(Networks::applovin().mrec, mrecApplovinEvents,
                       {&VelnorSDK::OnMRecAdLoadedEvent, &VelnorSDK::OnMRecAdLoadFailedEvent,
                        &VelnorSDK::OnMRecAdClickedEvent, &VelnorSDK::OnMRecAdRevenuePaidEvent,
                        &VelnorSDK::OnMRecAdExpandedEvent, &VelnorSDK::OnMRecAdCollapsedEvent});
}

void VelnorSDK::UnregisterMrecApplovinEvents() {
  removeAdViewEvents(Networks::applovin().mrec, mrecApplovinEvents);
}

// Only records that the MREC is ready; it is shown when an Admob MREC fails to load.
void VelnorSDK::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
  mrecAdstatusLoaded_ = true;
}

void VelnorSDK::OnMRecAdLoadFailedEvent(const std::string&, const ErrorInfo&) {
  mrecAdstatusLoaded_ = false;
  // Must be cleared before InitializeMRecAds, which would otherwise return at its guard. The
  // handlers are removed in between because that method registers them again.
  isMrecRequested = false;
  UnregisterMrecApplovinEvents();
  InitializeMRecAds();
}

void VelnorSDK::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnMRecAdExpandedEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnMRecAdCollapsedEvent(const std::string&, const AdInfo&) {}

void VelnorSDK::ShowMRECApplovin() {
  // Respects a hide made during the Admob load: after ShowMREC, then HideMREC, then an Admob
  // failure, the fallback arrives here with the mark set and shows nothing.
  if (!MrecHideCalled) Networks::applovin().showMRec(commonIds.mrecApplovinID);
}

void VelnorSDK::InitializeBannerAds() {
  if (isRequestedBannerApplovin) return;
  isRequestedBannerApplovin = true;
  if (commonIds.bannerApplovinID.empty()) return;
  applovin::Network& network = Networks::applovin();
  network.createBanner(commonIds.bannerApplovinID, applovin::AdViewPosition::topCenter);
  network.setBannerExtraParameter(commonIds.bannerApplovinID, "adaptive_banner", "true");
  // The handlers are given by position, in the same order as for the MREC.
  registerAdViewEvents(network.banner, bannerApplovinEvents,
                       {&VelnorSDK::OnBannerAdLoadedEvent, &VelnorSDK::OnBannerAdLoadFailedEvent,
                        &VelnorSDK::OnBannerAdClickedEvent, &VelnorSDK::OnBannerAdRevenuePaidEvent,
                        &VelnorSDK::OnBannerAdExpandedEvent, &VelnorSDK::OnBannerAdCollapsedEvent});
}

void VelnorSDK::ShowBannerApplovin() {
  Networks::applovin().showBanner(commonIds.bannerApplovinID);
}

void VelnorSDK::HideBannerApplovin() {
  Networks::applovin().hideBanner(commonIds.bannerApplovinID);
}

void VelnorSDK::UnregisterBannersApplovinEvents() {
  removeAdViewEvents(Networks::applovin().banner, bannerApplovinEvents);
}

void VelnorSDK::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {}

void VelnorSDK::OnBannerAdLoadFailedEvent(const std::string&, const ErrorInfo&) {
  // Kept set, so unlike the MREC this banner is not created again after a failure; its handlers
  // are removed for good.
  isRequestedBannerApplovin = true;
  UnregisterBannersApplovinEvents();
}

void VelnorSDK::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnBannerAdExpandedEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnBannerAdCollapsedEvent(const std::string&, const AdInfo&) {}
