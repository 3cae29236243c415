// A scripted Admob network for tests: it records what the game asks for and
// answers nothing by itself. A test fires an ad's callbacks through its public
// slots (ad->onAdLoaded()) or completes a recorded load, on whichever thread it likes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/admob.h"

namespace plat::ads {

// What the game did with one scripted ad object.
struct ScriptedUse {
  explicit ScriptedUse(std::string id) : adUnitId(std::move(id)) {}
  std::string adUnitId;
  std::vector<admob::AdRequest> loads;
  int shows = 0;
  int hides = 0;
  bool destroyed = false;
};

class ScriptedBannerView final : public admob::BannerView, public ScriptedUse {
 public:
  ScriptedBannerView(std::string id, admob::AdSize viewSize, admob::AdPosition viewPosition)
      : ScriptedUse(std::move(id)), size(viewSize), position(viewPosition) {}
  void loadAd(const admob::AdRequest& request) override { loads.push_back(request); }
  void show() override { ++shows; }
  void hide() override { ++hides; }
  void destroy() override { destroyed = true; }

  admob::AdSize size;
  admob::AdPosition position;
};

// An interstitial or rewarded ad: loads, shows and is destroyed as a test sees it.
template <class Interface>
class ScriptedFullScreenAd final : public Interface, public ScriptedUse {
 public:
  explicit ScriptedFullScreenAd(std::string id) : ScriptedUse(std::move(id)) {}
  void loadAd(const admob::AdRequest& request) override { loads.push_back(request); }
  void show() override { ++shows; }
  void destroy() override { destroyed = true; }
};
using ScriptedInterstitialAd = ScriptedFullScreenAd<admob::InterstitialAd>;
using ScriptedRewardedAd = ScriptedFullScreenAd<admob::RewardedAd>;

class ScriptedRewardedInterstitialAd final : public admob::RewardedInterstitialAd {
 public:
  void show(std::function<void(const admob::Reward&)> onReward) override {
    ++shows;
    rewardCallback = std::move(onReward);
  }
  int shows = 0;
  std::function<void(const admob::Reward&)> rewardCallback;
};

class ScriptedAppOpenAd final : public admob::AppOpenAd {
 public:
  void show() override { ++shows; }
  int shows = 0;
};

class ScriptedAdmob final : public admob::Network {
 public:
  template <class Done>
  struct Load {
    std::string adUnitId;
    admob::AdRequest request;
    Done onLoaded;
  };

  void setRequestConfiguration(const admob::RequestConfiguration& c) override { configuration = c; }
  void initialize(std::function<void(const admob::InitializationStatus&)> onComplete) override;
  // Posts to the current runtime's main-thread queue, like a real executor.
  void executeOnMainThread(std::function<void()> action) override;
  std::shared_ptr<admob::BannerView> createBannerView(const std::string& adUnitId,
                                                      admob::AdSize size,
                                                      admob::AdPosition position) override;
  std::shared_ptr<admob::InterstitialAd> createInterstitialAd(const std::string& adUnitId) override;
  std::shared_ptr<admob::RewardedAd> createRewardedAd(const std::string& adUnitId) override;
  void loadRewardedInterstitialAd(const std::string& adUnitId, const admob::AdRequest& request,
                                  admob::RewardedInterstitialLoaded onLoaded) override;
  void loadAppOpenAd(const std::string& adUnitId, admob::ScreenOrientation orientation,
                     const admob::AdRequest& request, admob::AppOpenLoaded onLoaded) override;

  // Calls the completion callback given to initialize.
  void completeInitialization();

  std::optional<admob::RequestConfiguration> configuration;
  int initializeCalls = 0;
  std::function<void(const admob::InitializationStatus&)> onInitialized;
  std::vector<std::shared_ptr<ScriptedBannerView>> banners;
  std::vector<std::shared_ptr<ScriptedInterstitialAd>> interstitials;
  std::vector<std::shared_ptr<ScriptedRewardedAd>> rewardedAds;
  std::vector<Load<admob::RewardedInterstitialLoaded>> rewardedInterstitialLoads;
  std::vector<Load<admob::AppOpenLoaded>> appOpenLoads;
  std::vector<admob::ScreenOrientation> appOpenOrientations;
};

}  // namespace plat::ads
