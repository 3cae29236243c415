// A runtime with an in-memory store, the scripted networks and the ad manager,
// release identifiers set to recognisable values.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/VelnorSDK.h"
#include "platform/ads/networks.h"
#include "platform/ads/scripted_admob.h"
#include "platform/ads/scripted_applovin.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"

// Reads and writes the manager's private state for tests.
struct VelnorSDKProbe {
  // Picks the priority or the ordinary flag, and returns a reference so that a test can also set
  // it.
  static bool& requested(VelnorSDK& s, bool priority) {
    return priority ? s.isIntersitialRequested_P : s.isIntersitialRequested;
  }
  static bool& interLoaded(VelnorSDK& s, bool priority) {
    return priority ? s.IsIntersitialLoadedAdmob_P : s.IsIntersitialLoadedAdmob;
  }
  static bool& rewardLoadedAdmob(VelnorSDK& s) { return s.IsRewardAdLoadedAdmob; }
  static bool& rewardLoadedApplovin(VelnorSDK& s) { return s.IsRewardAdLoadedApplovin; }
  static bool& rewardRequested(VelnorSDK& s) { return s.isRewardedAdRequested; }
  static bool bannerHideCalled(const VelnorSDK& s) { return s.BannerHideCalled; }
  static bool bannerShown(const VelnorSDK& s, bool priority) {
    return priority ? s.isBannerAdmobShowed_P : s.isBannerAdmobShowed;
  }
  static bool mrecShown(const VelnorSDK& s) { return s.isMrecAdmobShowed; }
  static bool rewardedInterRequested(const VelnorSDK& s) { return s.isRewardedInterRequested; }
  static bool showingAppOpen(const VelnorSDK& s) { return s.isShowingAd; }
  // Tells whether an ad object is held, which is separate from showingAppOpen(): a loaded ad that
  // waits to be shown counts too.
  static bool holdsAppOpen(const VelnorSDK& s) { return s.ad != nullptr; }
  static const std::string& npa(const VelnorSDK& s) { return s.NPA; }
};

// Gives each slot its own text, so an ad unit seen in a test points to one field:
// "rel-priority-inter" and "rel-inter" cannot be confused.
inline DataCountainer releaseIds() {
  DataCountainer ids;
  ids.Priority_bannerAdmobID = "rel-priority-banner";
  ids.Priority_interAdmobID = "rel-priority-inter";
  ids.bannerAdmobID = "rel-banner";
  ids.interAdmobID = "rel-inter";
  ids.rewardAdmobID = "rel-reward";
  ids.appOpenAdmobID = "rel-appopen";
  ids.mrecAdmobID = "rel-mrec";
  ids.rewardedInterAdmobID = "rel-rewardedinter";
  ids.bannerApplovinID = "max-banner";
  ids.interApplovinID = "max-inter";
  ids.rewardApplovinID = "max-reward";
  ids.mrecApplovinID = "max-mrec";
  ids.maxSdkKey = "secret-sdk-key";
  return ids;
}

class AdsTest : public ::testing::Test {
 protected:
  // Puts the store and both scripted networks in place before the first call to Instance(), so
  // they are there for whatever the manager looks up. The identifiers follow at once, before a
  // test can start the networks.
  AdsTest() {
    plat::Log::setEchoLevel(plat::LogLevel::error);
    // logTexts() reads from position 0, so lines left from before would mix with those of this
    // test.
    plat::Log::clear();
    runtime.services().provide<plat::ProgressStore>(store);
    plat::ads::Networks::provide(runtime, admob, applovin);
    // Fixes the build kind instead of relying on a default.
    plat::App::setDevelopmentBuild(false);
    sdk = &VelnorSDK::Instance();
    sdk->commonIds = releaseIds();
  }

  // Steps of 1/60 s, so frames(3) moves the game on by about 0.05 s.
  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) runtime.frame(1.0 / 60);
  }
  // Start-up with both networks initialised and their follow-ups run.
  void startNetworks() {
    // The manager starts first; then the test plays the networks' part and reports each one ready,
    // AdMob before AppLovin.
    sdk->ServerInitialized();
    admob.completeInitialization();
    applovin.onSdkInitialized({});
    frames(3);
  }
  // Searches from the newest ad backwards, so after a reload the latest ad for the unit is
  // returned and not the one already used.
  plat::ads::ScriptedInterstitialAd& lastInterstitial(const std::string& adUnitId) {
    for (auto it = admob.interstitials.rbegin(); it != admob.interstitials.rend(); ++it)
      if ((*it)->adUnitId == adUnitId) return **it;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a reference must
    // still be returned. The newest interstitial of another unit serves for that, which needs at
    // least one to exist.
    ADD_FAILURE() << "no interstitial for " << adUnitId;
    return *admob.interstitials.back();
  }
  int interstitialsFor(const std::string& adUnitId) const {
    int n = 0;
    // The comparison adds 0 or 1: for ads of units A, B and A, the count for A is 2.
    for (const auto& ad : admob.interstitials) n += ad->adUnitId == adUnitId;
    return n;
  }
  static std::vector<std::string> logTexts() {
    std::vector<std::string> texts;
    for (const auto& line : plat::Log::linesSince(0)) texts.push_back(line.text);
    return texts;
  }
  using Line = std::pair<plat::LogLevel, std::string>;
  // Takes a position noted earlier with Log::count(), so a test can look at just the lines that
  // one action wrote, with their levels.
  static std::vector<Line> logLines(std::size_t from) {
    std::vector<Line> lines;
    for (const auto& line : plat::Log::linesSince(from)) lines.emplace_back(line.level, line.text);
    return lines;
  }

  // Declared before the runtime, so that they outlive it.
  plat::MemoryStore store;
  plat::ads::ScriptedAdmob admob;
  plat::ads::ScriptedApplovin applovin;
  plat::Runtime runtime;
  // Points at the instance that Instance() returns; the fixture does not own it.
  VelnorSDK* sdk = nullptr;
};

// A reward-event listener that writes its name into a shared list.
class RewardListener : public plat::Behaviour {
 public:
  // Must be set before granted() runs, and the list must outlive the listener; addListener() sets
  // it before subscribing.
  std::vector<std::string>* calls = nullptr;
  std::string name;
  void granted() { calls->push_back(name); }
};

// Several listeners can share one list, and the order of the names in it then shows the order in
// which they were called.
inline RewardListener& addListener(std::vector<std::string>& calls, const std::string& name) {
  auto object = plat::GameObject::create(name);
  auto& listener = object->addBehaviour<RewardListener>();
  listener.calls = &calls;
  listener.name = name;
  VelnorSDK::Instance().OnRewardAdReward.add(listener, &RewardListener::granted);
  return listener;
}
