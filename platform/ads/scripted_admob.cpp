/*
 * Stores what the game asks for in public members and leaves the answers to the test. A created ad
 * is shared: the game gets the same object that the vector keeps, so the test can fire its slots
 * and read its counts. A load record holds the game's callback, which runs when the test calls it.
 */
#include "platform/ads/scripted_admob.h"

#include "platform/core/runtime.h"

namespace plat::ads {

void ScriptedAdmob::initialize(std::function<void(const admob::InitializationStatus&)> onComplete) {
  ++initializeCalls;
  // A second call replaces the callback, while the counter shows both calls.
  onInitialized = std::move(onComplete);
}

void ScriptedAdmob::executeOnMainThread(std::function<void()> action) {
  Runtime::current().postToMainThread(std::move(action));
}

std::shared_ptr<admob::BannerView> ScriptedAdmob::createBannerView(const std::string& adUnitId,
                                                                   admob::AdSize size,
                                                                   admob::AdPosition position) {
  banners.push_back(std::make_shared<ScriptedBannerView>(adUnitId, size, position));
  return banners.back();
}

std::shared_ptr<admob::InterstitialAd> ScriptedAdmob::createInterstitialAd(
    const std::string& adUnitId) {
  interstitials.push_back(std::make_shared<ScriptedInterstitialAd>(adUnitId));
  return interstitials.back();
}

std::shared_ptr<admob::RewardedAd> ScriptedAdmob::createRewardedAd(const std::string& adUnitId) {
  rewardedAds.push_back(std::make_shared<ScriptedRewardedAd>(adUnitId));
  return rewardedAds.back();
}

void ScriptedAdmob::loadRewardedInterstitialAd(const std::string& adUnitId,
                                               const admob::AdRequest& request,
                                               admob::RewardedInterstitialLoaded onLoaded) {
  rewardedInterstitialLoads.push_back({adUnitId, request, std::move(onLoaded)});
}

void ScriptedAdmob::loadAppOpenAd(const std::string& adUnitId, admob::ScreenOrientation orientation,
                                  const admob::AdRequest& request, admob::AppOpenLoaded onLoaded) {
  appOpenLoads.push_back({adUnitId, request, std::move(onLoaded)});
  // Grows in step with appOpenLoads, so the same index in both vectors describes one request.
  appOpenOrientations.push_back(orientation);
}

void ScriptedAdmob::completeInitialization() {
  // Does nothing before initialize. The callback is kept, so completing twice reports twice.
  if (onInitialized) onInitialized({});
}

}  // namespace plat::ads
