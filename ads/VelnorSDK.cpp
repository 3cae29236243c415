/*
 * Starts the Admob and Applovin networks and decides which of them serves a call. The constructor
 * loads the settings and registers the script operations; ServerInitialized then fixes the request
 * settings and the build kind before it starts either network. Start-up continues in callbacks:
 * Admob's completion queues its first loads for the next frame, while Applovin's sets up its
 * interstitial, rewarded and MREC ads. Later show and load calls choose by the loaded flags that
 * the ad callbacks maintain. A reward travels through OnRewardAdReward to payAsker, which settles
 * the open ask.
 */
#include "ads/VelnorSDK.h"

#include <array>

#include "ads/RewardAsk.h"
#include "platform/ads/networks.h"
#include "platform/core/app_services.h"
#include "platform/core/assets.h"
#include "platform/core/fields.h"
#include "platform/core/operations.h"
#include "platform/store/prefs.h"

using namespace plat::ads;

VelnorSDK::VelnorSDK() {
  AdSettings settings = readAdSettings(plat::assetPath("settings.json"));
  commonIds = std::move(settings.commonIds);
  admobTestDeviceId = std::move(settings.admobTestDeviceId);
  applovinTestDeviceId = std::move(settings.applovinTestDeviceId);
  registerOperations();
}

// The manager's own listener comes first: every reward raised pays the feature that asked.
void VelnorSDK::awake() {
  GenericSingletonClass::awake();
  // The check follows the base awake because that call can leave this object destroyed, and a
  // destroyed manager must not be left listening.
  if (!isDestroyed()) OnRewardAdReward.add(*this, &VelnorSDK::payAsker);
}

// The first raise takes the ask out, so a second raise, or one with no ask open, finds nothing to
// settle and pays nothing.
void VelnorSDK::payAsker() {
  RewardAsk::settle(true);
}

std::string VelnorSDK::adUnitId(Unit unit) const {
  using Getter = std::string (VelnorSDK::*)() const;
  // The value of Unit is the index, so this order has to match its enumerators: value 3 yields
  // GetAdmobAppOpenId and value 7 GetApplovinMrecId. Reordering one side alone would put another
  // unit's identifier into the reports.
  static constexpr std::array<Getter, 8> getters{
      &VelnorSDK::GetAdmobBannerId,    &VelnorSDK::GetAdmobInterId,
      &VelnorSDK::GetAdmobRewardId,    &VelnorSDK::GetAdmobAppOpenId,
      &VelnorSDK::GetApplovinBannerId, &VelnorSDK::GetApplovinInterId,
      &VelnorSDK::GetApplovinRewardId, &VelnorSDK::GetApplovinMrecId};
  // For a value past the eight entries, at() throws std::out_of_range instead of reading beyond
  // the array.
  return (this->*getters.at(static_cast<std::size_t>(unit)))();
}

void VelnorSDK::registerOperations() {
  using Op = void (VelnorSDK::*)();
  const std::pair<const char*, Op> operations[] = {
      {"ServerInitialized", &VelnorSDK::ServerInitialized},
      {"ShowBanner", &VelnorSDK::ShowBanner},
      {"ShowBannerBottom", &VelnorSDK::ShowBannerBottom},
      {"HideBanner", &VelnorSDK::HideBanner},
      {"ShowMREC", &VelnorSDK::ShowMREC},
      {"HideMREC", &VelnorSDK::HideMREC},
      {"HideMRECApplovin", &VelnorSDK::HideMRECApplovin},
      {"ShowInterstitial", &VelnorSDK::ShowInterstitial},
      {"LoadRewardedAd", &VelnorSDK::LoadRewardedAd},
      {"ShowRewardedAd", &VelnorSDK::ShowRewardedAd},
      {"LoadRewardedInterstitialAd", &VelnorSDK::LoadRewardedInterstitialAd},
      {"ShowRewardedInterstitialAd", &VelnorSDK::ShowRewardedInterstitialAd},
      {"LoadAppOpenAd", &VelnorSDK::LoadAppOpenAd},
      {"ShowAppOpenAd", &VelnorSDK::ShowAppOpenAd},
      {"ApplovinInit", &VelnorSDK::ApplovinInit},
      {"RequestBannerSample", &VelnorSDK::RequestBannerSample},
      {"RequestInterSample", &VelnorSDK::RequestInterSample},
  };
  for (const auto& [name, op] : operations) plat::Operations::add<VelnorSDK>(name, op);
  using Flag = bool (VelnorSDK::*)() const;
  // Some of these getters share their name with a setter; the Flag type makes the compiler pick
  // the const getter.
  const std::pair<const char*, Flag> flags[] = {
      {"isRewardAdLoaded", &VelnorSDK::isRewardAdLoaded},
      {"IsRewardedInterstitialLoaded", &VelnorSDK::IsRewardedInterstitialLoaded},
      {"IsBannerLoadedAdmob", &VelnorSDK::IsBannerLoadedAdmob},
      {"IsBannerLoadedAdmob_P", &VelnorSDK::IsBannerLoadedAdmob_P},
      {"IsLoadedMrecAdmob", &VelnorSDK::IsLoadedMrecAdmob},
      {"mrecAdstatusLoaded", &VelnorSDK::mrecAdstatusLoaded},
  };
  for (const auto& [name, flag] : flags) {
    plat::Operations::add<VelnorSDK>(name, flag);
    plat::Fields::add<VelnorSDK>(name, flag);
  }
  using Id = std::string (VelnorSDK::*)() const;
  const std::pair<const char*, Id> ids[] = {
      {"GetAdmobBannerId", &VelnorSDK::GetAdmobBannerId},
      {"GetAdmobInterId", &VelnorSDK::GetAdmobInterId},
      {"GetAdmobRewardId", &VelnorSDK::GetAdmobRewardId},
      {"GetAdmobAppOpenId", &VelnorSDK::GetAdmobAppOpenId},
      {"GetApplovinBannerId", &VelnorSDK::GetApplovinBannerId},
      {"GetApplovinInterId", &VelnorSDK::GetApplovinInterId},
      {"GetApplovinRewardId", &VelnorSDK::GetApplovinRewardId},
      {"GetApplovinMrecId", &VelnorSDK::GetApplovinMrecId},
  };
  for (const auto& [name, id] : ids) plat::Operations::add<VelnorSDK>(name, id);
}

void VelnorSDK::ServerInitialized() {
  // Admob's completion leads to requests that read NPA and isDebugBuild, and ApplovinInit tests
  // isDebugBuild directly, so both are set before either network starts.
  NPA = plat::Prefs::getString("npa", "0");
  isDebugBuild = plat::App::isDevelopmentBuild();
  AdmobInit();
  ApplovinInit();
}

void VelnorSDK::AdmobInit() {
  Networks::admob().setRequestConfiguration({{admobTestDeviceId}});
  // Cleared before initialize, because its completion leads to the first loads; clearing
  // afterwards could erase a result already recorded.
  IsBannerLoadedAdmob_ = false;
  isBannerAdmobShowed_P = false;
  IsIntersitialLoadedAdmob = false;
  IsIntersitialLoadedAdmob_P = false;
  IsRewardAdLoadedAdmob = false;
  IsLoadedMrecAdmob_ = false;
  isRewardedInterLoaded = false;
  Networks::admob().initialize(onMainThread(*this, &VelnorSDK::HandleInitCompleteAction));
}

// Runs on the main thread; the follow-up still waits for the executor's next frame.
void VelnorSDK::HandleInitCompleteAction(const admob::InitializationStatus&) {
  nextFrame(&VelnorSDK::InitializeAdmobUnits);
}

void VelnorSDK::InitializeAdmobUnits() {
  // Rewarded ads are not loaded here; they wait for LoadRewardedAd.
  LoadAppOpenAd();
  RequestAndLoadInterstitialAd_P();
  RequestAndLoadInterstitialAd();
}

void VelnorSDK::nextFrame(void (VelnorSDK::*step)()) {
  // The queued step may outlive the manager, so it holds a weak reference and uses the raw this
  // only after locking it. The lock also keeps the object alive while the step runs.
  Networks::admob().executeOnMainThread([alive = weakSelf(), this, step] {
    if (const auto self = alive.lock(); self && !self->isDestroyed()) (this->*step)();
  });
}

void VelnorSDK::ApplovinInit() {
  applovin::Network& network = Networks::applovin();
  // The handler, key and test device are in place before initializeSdk; a handler added later
  // could miss the completion.
  network.onSdkInitialized.add(onMainThread(*this, &VelnorSDK::HandleApplovinSdkInitialized));
  network.setSdkKey(commonIds.maxSdkKey);
  if (isDebugBuild) network.setTestDeviceAdvertisingIdentifiers({applovinTestDeviceId});
  network.initializeSdk();
}

void VelnorSDK::HandleApplovinSdkInitialized(const applovin::SdkConfiguration&) {
  InitializeInterstitialAds();
  // This registers the events and clears the loaded flag but loads nothing; the first Applovin
  // rewarded load comes from LoadRewardedAd.
  InitializeRewardedAds();
  InitializeMRecAds();
}

admob::AdRequest VelnorSDK::CreateAdRequest() const {
  return admob::AdRequestBuilder().addExtra("npa", NPA).build();
}

std::string VelnorSDK::admobUnitId(const std::string& testId, const std::string& releaseId) const {
  return isDebugBuild ? testId : releaseId;
}

void VelnorSDK::ShowBanner() {
  BannerHideCalled = false;
  adPosition = admob::AdPosition::top;
  ShowBannerAdAdmob_P();
}

void VelnorSDK::ShowBannerBottom() {
  BannerHideCalled = false;
  adPosition = admob::AdPosition::bottom;
  ShowBannerAdAdmob_P();
}

void VelnorSDK::HideBanner() {
  BannerHideCalled = true;
  // Either unit may be on screen, so both are tried, each under its own shown flag.
  if (isBannerAdmobShowed_P && bannerView_P) bannerView_P->hide();
  if (isBannerAdmobShowed) HideBannerAdAdmob();
}

void VelnorSDK::ShowMREC() {
  MrecHideCalled = false;
  ShowMrecAdAdmob();
}

void VelnorSDK::HideMREC() {
  MrecHideCalled = true;
  // Applovin is the fallback whenever no Admob MREC is marked as shown, even if neither network is
  // showing one.
  if (isMrecAdmobShowed)
    HideMrecAdAdmob();
  else
    HideMRECApplovin();
}

void VelnorSDK::HideMRECApplovin() {
  Networks::applovin().hideMRec(commonIds.mrecApplovinID);
}

void VelnorSDK::ShowInterstitial() {
  // The preference is fixed: with both Admob flags set the _P unit is shown, and Applovin is tried
  // only when neither is set.
  if (IsIntersitialLoadedAdmob_P)
    ShowInterstitialAdmob_P();
  else if (IsIntersitialLoadedAdmob)
    ShowInterstitialAdmob();
  else
    ShowInterstitialAppLovin();
}

void VelnorSDK::LoadRewardedAd() {
  // A repeated call during an Admob load sends Admob nothing new, because RequestRewardedAdAdmob
  // returns while isRewardedAdRequested is set.
  if (!IsRewardAdLoadedAdmob) RequestRewardedAdAdmob();
  if (!IsRewardAdLoadedApplovin) LoadRewardedAdApplovin();
}

bool VelnorSDK::isRewardAdLoaded() const {
  return IsRewardAdLoadedAdmob || IsRewardAdLoadedApplovin;
}

void VelnorSDK::ShowRewardedAd() {
  // Admob wins when both networks have an ad. With neither loaded nothing is shown and no ask is
  // settled, so test isRewardAdLoaded before calling.
  if (IsRewardAdLoadedAdmob)
    ShowRewardAdAdmob();
  else if (IsRewardAdLoadedApplovin)
    ShowRewardedAdApplovin();
}

bool VelnorSDK::IsRewardedInterstitialLoaded() const {
  return isRewardedInterLoaded;
}

void VelnorSDK::LoadRewardedInterstitialAd() {
  RequestRewardedInterstitial();
}

void VelnorSDK::ShowRewardedInterstitialAd() {
  ShowRewardedInterstitialAdmob();
}

void VelnorSDK::RequestBannerSample() {
  RequestBannerAd();
}

void VelnorSDK::RequestInterSample() {
  InitializeInterstitialAds();
  RequestAndLoadInterstitialAd();
  RequestAndLoadInterstitialAd_P();
}
