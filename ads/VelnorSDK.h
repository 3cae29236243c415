// The game's ad-mediation manager: a persistent service that drives the Admob
// and Applovin networks behind a small facade, chooses network and unit for
// every request and raises OnRewardAdReward when a rewarded ad grants its
// reward, OnRewardAdSkipped when one closes without it. Every network callback is handled on the
// main thread; a callback fired before its handlers were removed, but not yet handled, is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/DataCountainer.h"
#include "analytics/AdUnitIds.h"
#include "platform/ads/admob.h"
#include "platform/ads/applovin.h"
#include "platform/ads/main_thread.h"
#include "platform/core/event.h"
#include "shell/GenericSingletonClass.h"

// The facade calls record what is wanted and pick a network; the private methods do each network's
// work and answer its callbacks. For the rewarded formats of Admob, a requested flag blocks a
// second request and a loaded flag says that an ad can be shown. Call ServerInitialized before
// requesting ads: until then isDebugBuild is false, and a development build would use release
// identifiers.
class VelnorSDK : public GenericSingletonClass<VelnorSDK>, public AdUnitIds {
 public:
  // Reads the identifiers and test devices from assets/settings.json.
  VelnorSDK();

  // Filled by the constructor. The Admob test identifiers have built-in values, but a release
  // identifier stays empty when the settings lack it; RequestRewardedAdAdmob and
  // LoadRewardedAdApplovin then request no ad.
  DataCountainer commonIds;
  // An Admob rewarded ad raises this when it closes with its reward earned; an Applovin rewarded
  // ad and an Admob rewarded interstitial raise it as soon as the reward is reported. Because
  // payAsker is added first, the asker's grant has run before later listeners are called.
  plat::Event OnRewardAdReward;
  // closedWithoutReward raises this after the ask is disarmed. An ad that fails to show disarms
  // the ask without raising it, so listeners cannot count on it for failures.
  plat::Event OnRewardAdSkipped;

  // Facade.
  void ServerInitialized();
  // Selects the top position and withdraws an earlier hide before the _P banner is shown;
  // ShowBannerBottom differs only in the position.
  void ShowBanner();
  void ShowBannerBottom();
  // Records the hide even when no banner is on screen, then hides whichever units are marked as
  // shown.
  void HideBanner();
  void ShowMREC();
  void HideMREC();
  void HideMRECApplovin();
  void ShowInterstitial();
  // Asks both networks, so either can make isRewardAdLoaded true. Call it again after an Admob ad
  // has closed, since the close handler requests no new one. Applovin reloads by itself after an
  // unearned close or a failure, but not after an earned reward.
  void LoadRewardedAd();
  // Covers the two networks' rewarded ads only; a loaded rewarded interstitial is reported by
  // IsRewardedInterstitialLoaded.
  bool isRewardAdLoaded() const;
  // Does not tell the caller whether an ad was shown; the outcome reaches the feature through its
  // RewardAsk.
  void ShowRewardedAd();
  bool IsRewardedInterstitialLoaded() const;
  // Ignored while a request is pending or a loaded ad has not been used up yet.
  void LoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void ApplovinInit();
  void RequestBannerSample();
  void RequestInterSample();

  // Release identifiers, in development builds too.
  std::string GetAdmobBannerId() const { return commonIds.bannerAdmobID; }
  std::string GetAdmobInterId() const { return commonIds.interAdmobID; }
  std::string GetAdmobRewardId() const { return commonIds.rewardAdmobID; }
  std::string GetAdmobAppOpenId() const { return commonIds.appOpenAdmobID; }
  std::string GetApplovinBannerId() const { return commonIds.bannerApplovinID; }
  std::string GetApplovinInterId() const { return commonIds.interApplovinID; }
  std::string GetApplovinRewardId() const { return commonIds.rewardApplovinID; }
  std::string GetApplovinMrecId() const { return commonIds.mrecApplovinID; }
  // The same identifiers, for the analytics manager's reports.
  std::string adUnitId(Unit unit) const override;

  bool IsBannerLoadedAdmob() const { return IsBannerLoadedAdmob_; }
  void IsBannerLoadedAdmob(bool value) { IsBannerLoadedAdmob_ = value; }
  bool IsBannerLoadedAdmob_P() const { return IsBannerLoadedAdmob_P_; }
  void IsBannerLoadedAdmob_P(bool value) { IsBannerLoadedAdmob_P_ = value; }
  bool IsLoadedMrecAdmob() const { return IsLoadedMrecAdmob_; }
  void IsLoadedMrecAdmob(bool value) { IsLoadedMrecAdmob_ = value; }
  bool mrecAdstatusLoaded() const { return mrecAdstatusLoaded_; }

  // Registers the public operations as "VelnorSDK.<operation>" for scripts.
  static void registerOperations();

 protected:
  void awake() override;

 private:
  // Can reach the private members, so renaming one of them may break it.
  friend struct VelnorSDKProbe;
  using AdError = plat::ads::admob::AdError;
  using AdValue = plat::ads::admob::AdValue;
  using Reward = plat::ads::admob::Reward;
  using AdInfo = plat::ads::applovin::AdInfo;
  using ErrorInfo = plat::ads::applovin::ErrorInfo;
  // These five types are only declared here. A source file needs the full definition before it can
  // build one, as registerRewardApplovinEvents does with FullScreenHandlers.
  struct AdHandlers;
  struct InterstitialUnit;
  struct BannerUnit;
  struct FullScreenHandlers;
  struct AdViewHandlers;
  // Each constant describes one unit, so a method such as requestInterstitial can serve the
  // priority and the normal interstitial through its argument.
  static const InterstitialUnit priorityInterstitial;
  static const InterstitialUnit normalInterstitial;
  static const BannerUnit priorityBanner;
  static const BannerUnit normalBanner;

  // Listens to OnRewardAdReward and runs the grant of the open ask, provided its asker still
  // lives.
  void payAsker();

  // Start-up.
  void AdmobInit();
  void HandleInitCompleteAction(const plat::ads::admob::InitializationStatus& status);
  // Runs a frame after Admob reports its initialisation, and starts the app-open load and both
  // interstitial loads.
  void InitializeAdmobUnits();
  // Sets up interstitials, rewarded ads and MRECs; the Applovin banner is not among them.
  void HandleApplovinSdkInitialized(const plat::ads::applovin::SdkConfiguration& configuration);
  // Copies the current NPA value into the request, so changing NPA affects only requests built
  // afterwards.
  plat::ads::admob::AdRequest CreateAdRequest() const;
  // The test identifier in a development build, else the release one.
  std::string admobUnitId(const std::string& testId, const std::string& releaseId) const;
  // Runs `step` on this manager on the main thread during the next frame, if it still lives.
  void nextFrame(void (VelnorSDK::*step)());
  // The four callbacks banner views and interstitials share, added through a new registration.
  template <class Ad>
  void addAdCallbacks(Ad& adObject, plat::ads::Subscription& events, const AdHandlers& handlers);
  template <class Ad>
  static void removeAdCallbacks(Ad* adObject, plat::ads::Subscription& events);
  // The six callbacks Applovin interstitials and rewarded ads share.
  void registerFullScreenEvents(plat::ads::applovin::FullScreenCallbacks& callbacks,
                                plat::ads::Subscription& events,
                                const FullScreenHandlers& handlers);
  // Covers the shared six only; UnregisterRewardApplovinEvents removes the revenue and reward
  // callbacks itself.
  static void removeFullScreenEvents(plat::ads::applovin::FullScreenCallbacks& callbacks,
                                     plat::ads::Subscription& events);
  // The six callbacks of an Applovin MREC or banner.
  void registerAdViewEvents(plat::ads::applovin::AdViewCallbacks& callbacks,
                            plat::ads::Subscription& events, const AdViewHandlers& handlers);
  static void removeAdViewEvents(plat::ads::applovin::AdViewCallbacks& callbacks,
                                 plat::ads::Subscription& events);

  // Admob interstitials.
  void RequestAndLoadInterstitialAd_P();
  void RequestAndLoadInterstitialAd();
  void HandleOnAdLoadedInter_P();
  void HandleOnAdLoadedInter();
  void HandleOnAdFailedToLoadInter_P(const AdError& error);
  void HandleOnAdFailedToLoadInter(const AdError& error);
  void HandleOnAdOpeningInter_P();
  void HandleOnAdOpeningInter();
  void HandleOnAdClosedInter_P();
  void HandleOnAdClosedInter();
  void ShowInterstitialAdmob_P();
  void ShowInterstitialAdmob();
  void UnRegisterInterEvents_P();
  void UnRegisterInterEvents();
  void RequestIntersitialOnCloseEvent_P();
  void RequestIntersitialOnCloseEvent();
  void DestroyInterstitialAd_P();
  void DestroyInterstitialAd();
  void CreateInterstitialAd_P();
  void CreateInterstitialAd();
  void requestInterstitial(const InterstitialUnit& unit);
  void createInterstitial(const InterstitialUnit& unit);
  void interstitialEnded(const InterstitialUnit& unit);
  void showInterstitial(const InterstitialUnit& unit);
  void unregisterInterstitial(const InterstitialUnit& unit);
  void destroyInterstitial(const InterstitialUnit& unit);

  // Applovin interstitial.
  void InitializeInterstitialAds();
  void LoadInterstitial();
  void ShowInterstitialAppLovin();
  void UnregisterInterApplovinEvents();
  void registerInterApplovinEvents();
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo& errorInfo,
                                            const AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);

  // Admob rewarded.
  void RequestRewardedAdAdmob();
  // Does the same as RequestRewardedAdAdmob, including its guard against repeated requests.
  void LoadRewaredAdAdmob();
  // Reached through nextFrame, after RequestRewardedAdAdmob has destroyed the previous ad; it then
  // replaces rewardedAd with a new object.
  void CreateRewardedAdAdmob();
  void ShowRewardAdAdmob();
  void UnregisterRewardEvents();
  void HandleRewardedAdLoaded();
  // Clears the requested and loaded flags so that a later LoadRewardedAd can try again; unlike the
  // Applovin handler it schedules no retry.
  void HandleRewardedAdFailedToLoad(const AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdError& error);
  // Only records the reward; HandleRewardedAdClosed pays it, so the asker's grant waits until the
  // ad has closed.
  void HandleUserEarnedReward(const Reward& reward);
  void HandleRewardedAdClosed();
  // Disarms what asked for the ad and says so.
  void closedWithoutReward();

  // Applovin rewarded.
  void InitializeRewardedAds();
  // Serves first loads, reloads after a close or failure, and the delayed retry alike.
  void LoadRewardedAdApplovin();
  // Clears the loaded flag right after the show call, because one showing uses the ad up.
  void ShowRewardedAdApplovin();
  void UnregisterRewardApplovinEvents();
  // Does nothing while the registration is open, so handlers are not added twice.
  void registerRewardApplovinEvents();
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo& errorInfo,
                                        const AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  // Pays at once instead of waiting for the ad to close, unlike the Admob rewarded ad.
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                       const plat::ads::applovin::Reward& reward,
                                       const AdInfo& adInfo);

  // Admob rewarded interstitial.
  void RequestRewardedInterstitial();
  void LoadRewardedInterstitial();
  // The reward callback goes in with the show call and is not part of rewardedInterEvents, so
  // closing that registration does not cancel it.
  void ShowRewardedInterstitialAdmob();
  // Marks the ad as used, detaches its handlers and lets the next request through; it does not
  // call destroy on the ad.
  void DestroyRewardedInterAd();
  void RewardedInterLoadedCallback(std::shared_ptr<plat::ads::admob::RewardedInterstitialAd> ad,
                                   std::optional<AdError> error);
  void HandleAdFailedToPresent(const AdError& error);
  void HandleAdDidPresent();
  void HandleAdDidDismiss();
  void HandleRewardedInterPaidEvent(const AdValue& value);
  void userEarnedRewardCallback(const Reward& reward);

  // Admob banners.
  void ShowBannerAdAdmob_P();
  void ShowBannerAdAdmob();
  void RequestBannerAd_P();
  void RequestBannerAd();
  void DestroyBannerAd_P();
  void DestroyBannerAd();
  void HideBannerAdAdmob_P();
  void HideBannerAdAdmob();
  void UnRegisterBannerEvents_P();
  void UnRegisterBannerEvents();
  void HandleOnAdLoadedBanner_P();
  void HandleOnAdLoadedBanner();
  void HandleOnAdFailedToLoadBanner_P(const AdError& error);
  void HandleOnAdFailedToLoadBanner(const AdError& error);
  void HandleOnAdOpenedBanner_P();
  void HandleOnAdOpenedBanner();
  void HandleOnAdClosedBanner_P();
  void HandleOnAdClosedBanner();
  void showBannerUnit(const BannerUnit& unit);
  void requestBanner(const BannerUnit& unit);
  void destroyBanner(const BannerUnit& unit);
  void unregisterBanner(const BannerUnit& unit);
  void bannerLoaded(const BannerUnit& unit);
  void bannerFailed(const BannerUnit& unit);

  // Admob MREC.
  void ShowMrecAdAdmob();
  void RequestMrecAdAdmob();
  void HideMrecAdAdmob();
  void DestroyMrecAd();
  void UnRegisterMrecAdmobEvents();
  void HandleOnAdLoadedMrec();
  void HandleOnAdFailedToLoadMrec(const AdError& error);
  void HandleOnAdOpenedMrec();
  void HandleOnAdClosedMrec();

  // Applovin MREC and banner.
  void InitializeMRecAds();
  void ShowMRECApplovin();
  void UnregisterMrecApplovinEvents();
  void OnMRecAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdLoadFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdExpandedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdCollapsedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void InitializeBannerAds();
  void ShowBannerApplovin();
  void HideBannerApplovin();
  void UnregisterBannersApplovinEvents();
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdExpandedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdCollapsedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  // App-open ad.
  bool IsAdAvailable() const { return ad != nullptr; }
  void UnregisterAppOpenEvents();
  void HandleAppOpenAdLoaded(std::shared_ptr<plat::ads::admob::AppOpenAd> loaded,
                             std::optional<AdError> error);
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const AdValue& value);

  // Fields, in the order the manager declares them.
  bool isBannerAdmobShowed = false;
  // HideBanner touches the priority view only while this is set.
  bool isBannerAdmobShowed_P = false;
  // Set by HideMREC and cleared by ShowMREC, so it holds the caller's last wish rather than what
  // is on screen.
  bool MrecHideCalled = false;
  // The same kind of wish for banners, one flag for both units.
  bool BannerHideCalled = false;
  // Written by ShowBanner and ShowBannerBottom before they start the showing.
  plat::ads::admob::AdPosition adPosition = plat::ads::admob::AdPosition::top;
  plat::ads::admob::AdPosition LoadedBannerPosition = plat::ads::admob::AdPosition::top;
  std::int32_t retryAttemptInterstitial = 0;
  // Applovin rewarded loads that failed in a row: two failures make it 2, and the next successful
  // load puts it back to 0. The retry delay is computed from it.
  std::int32_t retryAttemptReward = 0;
  bool isRequestedBannerApplovin = false;
  // Set by the load callback; cleared at set-up, on a failed load and when the ad is shown.
  bool IsRewardAdLoadedApplovin = false;
  bool mrecAdstatusLoaded_ = false;
  bool isMrecRequested = false;
  std::shared_ptr<plat::ads::admob::BannerView> bannerView;
  std::shared_ptr<plat::ads::admob::BannerView> bannerView_P;
  std::shared_ptr<plat::ads::admob::BannerView> mrecViewAdmob;
  std::shared_ptr<plat::ads::admob::InterstitialAd> interstitialAd;
  std::shared_ptr<plat::ads::admob::InterstitialAd> interstitialAd_P;
  // Stays set after the ad is used, so isRewardedInterLoaded, not this pointer, tells whether one
  // is ready.
  std::shared_ptr<plat::ads::admob::RewardedInterstitialAd> rewardedInterstitialAd;
  // ServerInitialized replaces this with the stored npa preference; "0" also applies when none is
  // stored.
  std::string NPA = "0";
  // Set in ServerInitialized. It selects the Admob test identifiers, turns on the Applovin test
  // device and enables extra log lines.
  bool isDebugBuild = false;
  // Kept after the ad closes; the next request destroys that ad, and the creation a frame later
  // replaces it.
  std::shared_ptr<plat::ads::admob::RewardedAd> rewardedAd;
  bool IsBannerLoadedAdmob_ = false;
  bool IsBannerLoadedAdmob_P_ = false;
  // Together with its _P twin it routes ShowInterstitial; with both clear the call goes to
  // Applovin.
  bool IsIntersitialLoadedAdmob = false;
  bool IsIntersitialLoadedAdmob_P = false;
  bool IsRewardAdLoadedAdmob = false;
  bool isRequestedBannerAdmob_P = false;
  bool isRequestedBannerAdmob = false;
  bool isIntersitialRequested_P = false;
  bool isIntersitialRequested = false;
  // Set from the request until the ad fails to load, fails to show or closes. It therefore also
  // covers a loaded ad waiting to be shown, which keeps a second request from destroying that ad.
  bool isRewardedAdRequested = false;
  // Set when the reward is earned and read at the close; cleared before a showing and after a
  // close.
  bool isRewardSuccess = false;
  std::shared_ptr<plat::ads::admob::AppOpenAd> ad;
  bool isShowingAd = false;
  bool IsLoadedMrecAdmob_ = false;
  bool isRequestedMrecAdmob = false;
  // Decides whether HideMREC goes to Admob or to Applovin.
  bool isMrecAdmobShowed = false;
  // Set by a successful load; cleared once the ad has earned its reward or failed to present.
  bool isRewardedInterLoaded = false;
  // While set, further requests are ignored. A failed load or DestroyRewardedInterAd clears it.
  bool isRewardedInterRequested = false;

  // The test devices of the settings, and one registration per set of network callbacks.
  std::string admobTestDeviceId;
  // Handed to Applovin only in a development build, whereas the Admob one goes into the request
  // configuration in every build.
  std::string applovinTestDeviceId;
  // rewardEvents and rewardedInterEvents are opened for each new ad object and closed when its
  // handlers are removed.
  plat::ads::Subscription interEvents_P, interEvents, rewardEvents, rewardedInterEvents;
  plat::ads::Subscription bannerEvents_P, bannerEvents, mrecAdmobEvents, appOpenEvents;
  // Applovin callbacks belong to the network rather than to one ad, so the open state of
  // rewardApplovinEvents tells whether the rewarded handlers are attached.
  plat::ads::Subscription interApplovinEvents, rewardApplovinEvents, mrecApplovinEvents,
      bannerApplovinEvents;
};
