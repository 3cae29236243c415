/*
 * Keeps one app-open ad in stock and runs it through a cycle of load, show and reload.
 * LoadAppOpenAd asks Admob for an ad, and HandleAppOpenAdLoaded stores it in the shared pointer
 * that ShowAppOpenAd tests. Handlers are attached only for the showing. A dismissal or a failure
 * to present removes them, drops the used ad and starts the next load.
 */
#include "ads/VelnorSDK.h"
#include "platform/ads/networks.h"
#include "platform/core/log.h"

using namespace plat::ads;

void VelnorSDK::LoadAppOpenAd() {
  plat::Log::warning("appOpenLoadEvent");
  if (commonIds.appOpenAdmobID.empty()) return;
  Networks::admob().loadAppOpenAd(
      admobUnitId(commonIds.AppOpenAdmobTestID, commonIds.appOpenAdmobID),
      admob::ScreenOrientation::landscape, CreateAdRequest(),
      onMainThread(*this, &VelnorSDK::HandleAppOpenAdLoaded));
}

// A failed load keeps an ad held from before and is not retried.
void VelnorSDK::HandleAppOpenAdLoaded(std::shared_ptr<admob::AppOpenAd> loaded,
                                      std::optional<AdError> error) {
  if (error) {
    plat::Log::info("Failed to load the ad. (reason: " + error->message + ")");
    return;
  }
  // Takes over ownership; an ad held until now is released here unless something else shares it.
  if (loaded) ad = std::move(loaded);
}

void VelnorSDK::ShowAppOpenAd() {
  if (!IsAdAvailable() || isShowingAd) return;
  // Opens a new registration before the five handlers are wrapped by it, so callbacks left over
  // from an earlier showing are not taken for this one's. The handlers must all be attached before
  // show(), which sets the callbacks going.
  appOpenEvents.open();
  ad->onAdDidDismissFullScreenContent.add(
      appOpenEvents.deliver(*this, &VelnorSDK::HandleAdDidDismissFullScreenContent));
  ad->onAdFailedToPresentFullScreenContent.add(
      appOpenEvents.deliver(*this, &VelnorSDK::HandleAdFailedToPresentFullScreenContent));
  ad->onAdDidPresentFullScreenContent.add(
      appOpenEvents.deliver(*this, &VelnorSDK::HandleAdDidPresentFullScreenContent));
  ad->onAdDidRecordImpression.add(
      appOpenEvents.deliver(*this, &VelnorSDK::HandleAdDidRecordImpression));
  ad->onPaidEvent.add(appOpenEvents.deliver(*this, &VelnorSDK::HandlePaidEvent));
  ad->show();
}

void VelnorSDK::UnregisterAppOpenEvents() {
  // Closed even without an ad, so callbacks already queued for the main thread are dropped.
  appOpenEvents.close();
  if (!ad) return;
  ad->onAdDidDismissFullScreenContent.remove();
  ad->onAdFailedToPresentFullScreenContent.remove();
  ad->onAdDidPresentFullScreenContent.remove();
  ad->onAdDidRecordImpression.remove();
  ad->onPaidEvent.remove();
}

void VelnorSDK::HandleAdDidPresentFullScreenContent() {
  plat::Log::warning("Displayed app open ad");
  isShowingAd = true;
}

void VelnorSDK::HandleAdDidRecordImpression() {
  plat::Log::warning("Recorded ad impression");
}

void VelnorSDK::HandlePaidEvent(const AdValue& value) {
  plat::Log::info("Received paid event. (currency: " + value.currencyCode +
                  ", value: " + std::to_string(value.value));
}

void VelnorSDK::HandleAdDidDismissFullScreenContent() {
  plat::Log::warning("Closed app open ad");
  isShowingAd = false;
  // The order matters: the handlers are removed through ad, so this comes before the reset, and
  // the reset comes before the load, so IsAdAvailable is false until the new ad arrives.
  UnregisterAppOpenEvents();
  ad.reset();
  LoadAppOpenAd();
}

void VelnorSDK::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
  plat::Log::info("Failed to present the ad (reason: " + error.message + ")");
  plat::Log::warning("Failed to present the ad");
  // Ends the showing as a dismissal does, so an ad that could not be presented is not offered
  // again.
  UnregisterAppOpenEvents();
  ad.reset();
  LoadAppOpenAd();
}
