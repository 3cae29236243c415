/*
 * Runs the three rewarded formats: the Admob rewarded ad, the Applovin rewarded ad and the Admob
 * rewarded interstitial. Each goes from a request through a loaded flag to a showing, and its
 * callbacks then settle the feature's ask and free the flags for another ad. An earned reward is
 * raised as OnRewardAdReward, whose first listener runs the grant, while failures to show and
 * unearned closes of the two rewarded ads settle the ask as not earned. Admob handlers are
 * attached to each ad object; Applovin handlers sit on the network and are removed and registered
 * again between ads.
 */
#include "ads/RewardAsk.h"
#include "ads/VelnorSDK.h"
#include "ads/VelnorSDKUnits.h"
#include "platform/ads/networks.h"
#include "platform/core/log.h"

using namespace plat::ads;

void VelnorSDK::RequestRewardedAdAdmob() {
  if (isRewardedAdRequested) return;
  isRewardedAdRequested = true;
  IsRewardAdLoadedAdmob = false;
  if (commonIds.rewardAdmobID.empty()) return;
  // The pointer is not cleared, so until the next frame rewardedAd still refers to the destroyed
  // ad.
  if (rewardedAd) rewardedAd->destroy();
  nextFrame(&VelnorSDK::CreateRewardedAdAdmob);
}

void VelnorSDK::LoadRewaredAdAdmob() {
  RequestRewardedAdAdmob();
}

void VelnorSDK::CreateRewardedAdAdmob() {
  rewardedAd = Networks::admob().createRewardedAd(
      admobUnitId(commonIds.RewardAdmobTestID, commonIds.rewardAdmobID));
  // The registration is opened before handlers are made through it, and loadAd comes last so that
  // no load result can arrive ahead of its handler.
  rewardEvents.open();
  rewardedAd->onAdLoaded.add(rewardEvents.deliver(*this, &VelnorSDK::HandleRewardedAdLoaded));
  rewardedAd->onAdFailedToLoad.add(
      rewardEvents.deliver(*this, &VelnorSDK::HandleRewardedAdFailedToLoad));
  rewardedAd->onAdOpening.add(rewardEvents.deliver(*this, &VelnorSDK::HandleRewardedAdOpening));
  rewardedAd->onAdFailedToShow.add(
      rewardEvents.deliver(*this, &VelnorSDK::HandleRewardedAdFailedToShow));
  rewardedAd->onUserEarnedReward.add(
      rewardEvents.deliver(*this, &VelnorSDK::HandleUserEarnedReward));
  rewardedAd->onAdClosed.add(rewardEvents.deliver(*this, &VelnorSDK::HandleRewardedAdClosed));
  rewardedAd->loadAd(CreateAdRequest());
}

// A reward earned in a showing that then failed must not pay out at a later close.
void VelnorSDK::ShowRewardAdAdmob() {
  if (!IsRewardAdLoadedAdmob) return;
  isRewardSuccess = false;
  rewardedAd->show();
}

void VelnorSDK::UnregisterRewardEvents() {
  // Closing comes before the null check, so the registration ends even when no ad was created.
  rewardEvents.close();
  if (!rewardedAd) return;
  rewardedAd->onAdLoaded.remove();
  rewardedAd->onAdFailedToLoad.remove();
  rewardedAd->onAdOpening.remove();
  rewardedAd->onAdFailedToShow.remove();
  rewardedAd->onUserEarnedReward.remove();
  rewardedAd->onAdClosed.remove();
}

void VelnorSDK::HandleRewardedAdLoaded() {
  IsRewardAdLoadedAdmob = true;
}

void VelnorSDK::HandleRewardedAdFailedToLoad(const AdError&) {
  IsRewardAdLoadedAdmob = false;
  isRewardedAdRequested = false;
  UnregisterRewardEvents();
}

void VelnorSDK::HandleRewardedAdOpening() {}

void VelnorSDK::HandleRewardedAdFailedToShow(const AdError&) {
  // The ask has to be settled here: the handlers are removed below, so no later close of this ad
  // would do it.
  RewardAsk::settle(false);
  isRewardedAdRequested = false;
  IsRewardAdLoadedAdmob = false;
  UnregisterRewardEvents();
}

void VelnorSDK::closedWithoutReward() {
  // Settled before the event is raised, so a listener that opens a new ask does not have that one
  // disarmed.
  RewardAsk::settle(false);
  OnRewardAdSkipped.raise();
}

void VelnorSDK::HandleUserEarnedReward(const Reward&) {
  isRewardSuccess = true;
}

// The listeners run while IsRewardAdLoadedAdmob is still set.
void VelnorSDK::HandleRewardedAdClosed() {
  const bool earned = isRewardSuccess;
  isRewardedAdRequested = false;
  // With isRewardSuccess set, the raise reaches payAsker, which settles the ask as earned and runs
  // its grant; otherwise the ask is disarmed and OnRewardAdSkipped is raised.
  if (earned)
    OnRewardAdReward.raise();
  else
    closedWithoutReward();
  // Because this is cleared only now, a listener that called LoadRewardedAd during the raise
  // started no Admob request; a call after this handler does.
  IsRewardAdLoadedAdmob = false;
  isRewardSuccess = false;
  UnregisterRewardEvents();
}

void VelnorSDK::InitializeRewardedAds() {
  registerRewardApplovinEvents();
  IsRewardAdLoadedApplovin = false;
}

void VelnorSDK::registerRewardApplovinEvents() {
  if (rewardApplovinEvents.isOpen()) return;
  auto& callbacks = Networks::applovin().rewarded;
  registerFullScreenEvents(
      callbacks, rewardApplovinEvents,
      {&VelnorSDK::OnRewardedAdLoadedEvent, &VelnorSDK::OnRewardedAdLoadFailedEvent,
       &VelnorSDK::OnRewardedAdDisplayedEvent, &VelnorSDK::OnRewardedAdFailedToDisplayEvent,
       &VelnorSDK::OnRewardedAdClickedEvent, &VelnorSDK::OnRewardedAdHiddenEvent});
  callbacks.onAdRevenuePaid.add(
      rewardApplovinEvents.deliver(*this, &VelnorSDK::OnRewardedAdRevenuePaidEvent));
  callbacks.onAdReceivedReward.add(
      rewardApplovinEvents.deliver(*this, &VelnorSDK::OnRewardedAdReceivedRewardEvent));
}

void VelnorSDK::UnregisterRewardApplovinEvents() {
  auto& callbacks = Networks::applovin().rewarded;
  removeFullScreenEvents(callbacks, rewardApplovinEvents);
  callbacks.onAdRevenuePaid.remove();
  callbacks.onAdReceivedReward.remove();
}

void VelnorSDK::LoadRewardedAdApplovin() {
  // A failed load, a failed display, a close and a reward each remove the handlers, so they are
  // put back before the next load. With an empty identifier they are registered but nothing is
  // loaded.
  registerRewardApplovinEvents();
  if (!commonIds.rewardApplovinID.empty())
    Networks::applovin().loadRewardedAd(commonIds.rewardApplovinID);
}

void VelnorSDK::ShowRewardedAdApplovin() {
  applovin::Network& network = Networks::applovin();
  // The network is asked as well, because the loaded flag only records what the last callback
  // said.
  if (!network.isRewardedAdReady(commonIds.rewardApplovinID)) return;
  network.showRewardedAd(commonIds.rewardApplovinID);
  IsRewardAdLoadedApplovin = false;
}

void VelnorSDK::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
  IsRewardAdLoadedApplovin = true;
  retryAttemptReward = 0;
}

void VelnorSDK::OnRewardedAdLoadFailedEvent(const std::string&, const ErrorInfo&) {
  UnregisterRewardApplovinEvents();
  retryAttemptReward += 1;
  // The count is raised first, so the first failure passes 1 and a second in a row passes 2. A
  // successful load resets it, and the failure after that passes 1 again.
  const float delay = applovinRetryDelaySeconds(retryAttemptReward);
  IsRewardAdLoadedApplovin = false;
  // The retry also registers the handlers removed above, through LoadRewardedAdApplovin.
  invoke("LoadRewardedAdApplovin", delay, [this] { LoadRewardedAdApplovin(); });
}

void VelnorSDK::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}
void VelnorSDK::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

void VelnorSDK::OnRewardedAdFailedToDisplayEvent(const std::string&, const ErrorInfo&,
                                                 const AdInfo&) {
  RewardAsk::settle(false);
  // Unregistering has to come before the load. In the other order registration would be skipped
  // because the old one is still open, and the removal would then leave the new load without
  // handlers. The same holds in OnRewardedAdHiddenEvent.
  UnregisterRewardApplovinEvents();
  LoadRewardedAdApplovin();
}

// After an earned reward these events are unregistered already; closed without one, the ask is
// disarmed.
void VelnorSDK::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
  closedWithoutReward();
  UnregisterRewardApplovinEvents();
  LoadRewardedAdApplovin();
}

void VelnorSDK::OnRewardedAdReceivedRewardEvent(const std::string&, const applovin::Reward&,
                                                const AdInfo&) {
  // The raise runs the grant through payAsker. Removing the handlers afterwards keeps the coming
  // hidden event from being treated as an unearned close. It also skips the reload done there, so
  // the next Applovin ad comes from LoadRewardedAd.
  OnRewardAdReward.raise();
  UnregisterRewardApplovinEvents();
}

void VelnorSDK::RequestRewardedInterstitial() {
  if (isRewardedInterRequested) return;
  isRewardedInterLoaded = false;
  isRewardedInterRequested = true;
  if (isDebugBuild)
    plat::Log::info("Rew Inter requested:" + commonIds.RewardedInterstitialAdmobTestID);
  // There is no ad object to attach handlers to yet, so the result comes through onMainThread;
  // rewardedInterEvents is opened once the ad has arrived.
  Networks::admob().loadRewardedInterstitialAd(
      admobUnitId(commonIds.RewardedInterstitialAdmobTestID, commonIds.rewardedInterAdmobID),
      CreateAdRequest(), onMainThread(*this, &VelnorSDK::RewardedInterLoadedCallback));
}

void VelnorSDK::LoadRewardedInterstitial() {
  RequestRewardedInterstitial();
}

void VelnorSDK::RewardedInterLoadedCallback(std::shared_ptr<admob::RewardedInterstitialAd> loaded,
                                            std::optional<AdError> error) {
  // A null ad counts as a failure even without an error. Only the request flag needs clearing,
  // since the request itself already cleared the loaded flag.
  if (error || !loaded) {
    isRewardedInterRequested = false;
    if (isDebugBuild && error) {
      plat::Log::warning("Rewarded Inter Faild to laod : " + error->message);
      plat::Log::warning(" Error code: " + std::to_string(error->code));
    }
    return;
  }
  // The member takes ownership before handlers are attached, so the ad outlives this callback.
  rewardedInterstitialAd = std::move(loaded);
  isRewardedInterLoaded = true;
  rewardedInterEvents.open();
  auto& adObject = *rewardedInterstitialAd;
  const Subscription& events = rewardedInterEvents;
  adObject.onAdFailedToPresentFullScreenContent.add(
      events.deliver(*this, &VelnorSDK::HandleAdFailedToPresent));
  adObject.onAdDidPresentFullScreenContent.add(
      events.deliver(*this, &VelnorSDK::HandleAdDidPresent));
  adObject.onAdDidDismissFullScreenContent.add(
      events.deliver(*this, &VelnorSDK::HandleAdDidDismiss));
  adObject.onPaidEvent.add(events.deliver(*this, &VelnorSDK::HandleRewardedInterPaidEvent));
}

void VelnorSDK::ShowRewardedInterstitialAdmob() {
  if (rewardedInterstitialAd)
    rewardedInterstitialAd->show(onMainThread(*this, &VelnorSDK::userEarnedRewardCallback));
}

void VelnorSDK::userEarnedRewardCallback(const Reward&) {
  plat::Log::info("User win reward");
  // The grant runs as soon as the reward is reported. The request flag is still set during the
  // raise, so a listener asking for another rewarded interstitial is ignored until the clean-up
  // below has run.
  OnRewardAdReward.raise();
  DestroyRewardedInterAd();
}

void VelnorSDK::HandleAdFailedToPresent(const AdError&) {
  // The ask is disarmed without raising OnRewardAdSkipped, as for the rewarded ads that fail to
  // show.
  RewardAsk::settle(false);
  DestroyRewardedInterAd();
  plat::Log::info("Rewarded interstitial ad has failed to present.");
}

void VelnorSDK::HandleAdDidPresent() {
  plat::Log::info("Rewarded interstitial ad has presented.");
}

void VelnorSDK::HandleAdDidDismiss() {
  plat::Log::info("Rewarded interstitial ad has dismissed presentation.");
}

void VelnorSDK::HandleRewardedInterPaidEvent(const AdValue&) {
  plat::Log::info("Rewarded interstitial ad has received a paid event.");
}

// The used ad stays referenced by rewardedInterstitialAd.
void VelnorSDK::DestroyRewardedInterAd() {
  isRewardedInterLoaded = false;
  isRewardedInterRequested = false;
  // The flags and the registration are reset even when no ad was ever loaded; the null check
  // guards only the handler removal.
  rewardedInterEvents.close();
  if (!rewardedInterstitialAd) return;
  rewardedInterstitialAd->onAdFailedToPresentFullScreenContent.remove();
  rewardedInterstitialAd->onAdDidPresentFullScreenContent.remove();
  rewardedInterstitialAd->onAdDidDismissFullScreenContent.remove();
  rewardedInterstitialAd->onPaidEvent.remove();
}
