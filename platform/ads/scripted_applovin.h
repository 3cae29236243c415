// A scripted Applovin network for tests: it records what the game asks for and
// answers nothing by itself. A test fires the network's callbacks through its
// public slots (interstitial.onAdLoaded(id, {})) and decides which units report ready.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/applovin.h"

namespace plat::ads {

// Load and show lists keep call order and repeats, so a test can check how often a unit was asked
// for.
class ScriptedApplovin final : public applovin::Network {
 public:
  // What happened to one banner or MREC unit. The defaults hold for a unit that is shown, hidden
  // or given a parameter before it is created.
  struct AdView {
    applovin::AdViewPosition position = applovin::AdViewPosition::topCenter;
    std::map<std::string, std::string> extraParameters;
    int shows = 0;
    int hides = 0;
  };

  void setSdkKey(const std::string& key) override { sdkKey = key; }
  void setTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override {
    testDeviceIds = ids;
  }
  void setHasUserConsent(bool consent) override { userConsent = consent; }
  bool hasUserConsent() const override { return userConsent; }
  void initializeSdk() override { ++initializeCalls; }

  void loadInterstitial(const std::string& id) override { interstitialLoads.push_back(id); }
  // Nothing here changes the ready sets: a unit stays ready after a show until the test erases its
  // id.
  bool isInterstitialReady(const std::string& id) const override {
    return readyInterstitials.contains(id);
  }
  // Records the id even when the unit is not ready; the other two arguments are dropped.
  void showInterstitial(const std::string& id, const std::string&, const std::string&) override {
    interstitialShows.push_back(id);
  }

  void loadRewardedAd(const std::string& id) override { rewardedLoads.push_back(id); }
  bool isRewardedAdReady(const std::string& id) const override {
    return readyRewardedAds.contains(id);
  }
  void showRewardedAd(const std::string& id, const std::string&, const std::string&) override {
    rewardedShows.push_back(id);
  }

  void createMRec(const std::string& id, applovin::AdViewPosition position) override;
  // An unknown id gets a fresh entry, so a show before createMRec counts as 1. Use mrecsCreated to
  // tell whether the unit was created.
  void showMRec(const std::string& id) override { ++mrecs[id].shows; }
  void hideMRec(const std::string& id) override { ++mrecs[id].hides; }

  void createBanner(const std::string& id, applovin::AdViewPosition position) override;
  void setBannerExtraParameter(const std::string& id, const std::string& key,
                               const std::string& value) override {
    // The last value for a key wins, and createBanner leaves the parameters in place, so they may
    // be set before or after it.
    banners[id].extraParameters[key] = value;
  }
  void showBanner(const std::string& id) override { ++banners[id].shows; }
  void hideBanner(const std::string& id) override { ++banners[id].hides; }

  std::string sdkKey;
  std::vector<std::string> testDeviceIds;
  // Consent reads as true until the game calls setHasUserConsent(false).
  bool userConsent = true;
  int initializeCalls = 0;
  std::vector<std::string> interstitialLoads, interstitialShows;
  std::vector<std::string> rewardedLoads, rewardedShows;
  std::set<std::string> readyInterstitials, readyRewardedAds;
  std::vector<std::string> mrecsCreated, bannersCreated;
  std::map<std::string, AdView> mrecs, banners;
};

}  // namespace plat::ads
