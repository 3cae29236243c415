/*
 * Runs the ad manager against simulated networks whose loads and closings take time. The fixture
 * starts the manager, and each test calls a show method, then steps frames with runUntil() until
 * the expected state appears. The state is read from the simulation's control, from the manager's
 * private flags through the probe, and from the log.
 */
#include <thread>

#include "AdsFixture.h"
#include "ads/VelnorSDK.h"
#include "platform/ads/simulated_ads.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"

namespace {

class ThreadRecorder : public plat::Behaviour {
 public:
  // Notes the calling thread on each grant, so the list shows both how often and where the
  // listener ran.
  void granted() { grantedOn.push_back(std::this_thread::get_id()); }
  std::vector<std::thread::id> grantedOn;
};

// The manager against the simulated networks, in script mode: loads succeed after
// 0.1 s, rewarded ads are earned, full-screen ads close themselves after 1 s.
class SimulatedPlayTest : public ::testing::Test {
 protected:
  SimulatedPlayTest() {
    plat::Log::setEchoLevel(plat::LogLevel::error);
    runtime.services().provide<plat::ProgressStore>(store);
    // Chosen before ServerInitialized(), so the loads that start-up triggers already follow the
    // script.
    ads.control().useScriptMode();
    sdk = &VelnorSDK::Instance();
    sdk->commonIds = releaseIds();
    sdk->ServerInitialized();
  }
  // Steps frames until the condition holds or the limit passes; 5 s at 1/60 s are about 300
  // frames.
  template <class Done>
  bool runUntil(Done done, double seconds = 5.0) {
    const double start = runtime.time().realTime;
    while (!done() && runtime.time().realTime - start < seconds) runtime.frame(1.0 / 60);
    // Asked once more after the loop, so a condition met by the very last frame still counts.
    return done();
  }

  plat::MemoryStore store;
  plat::Runtime runtime;
  // Built from the runtime, so it is declared after it and destroyed before it.
  plat::ads::SimulatedAds ads{runtime, plat::ads::SimulationSettings{}};
  VelnorSDK* sdk = nullptr;
};

TEST_F(SimulatedPlayTest, WorkerThreadCallbacksReachTheManagerAndItsListenersOnTheMainThread) {
  auto object = plat::GameObject::create("recorder");
  auto& recorder = object->addBehaviour<ThreadRecorder>();
  sdk->OnRewardAdReward.add(recorder, &ThreadRecorder::granted);

  // The rewarded ad is requested here by hand, while the interstitial and app open tests wait for
  // ads that start-up has loaded.
  sdk->LoadRewardedAd();
  ASSERT_TRUE(runUntil([&] { return sdk->isRewardAdLoaded(); }));
  sdk->ShowRewardedAd();
  EXPECT_TRUE(ads.control().isOnScreen(plat::ads::AdKind::rewarded));
  ASSERT_TRUE(runUntil([&] { return !recorder.grantedOn.empty(); }));
  // Comparing whole lists checks two things: exactly one grant arrived, and it ran on the test's
  // own thread, which is the one that steps the frames.
  EXPECT_EQ(recorder.grantedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_FALSE(ads.control().isOnScreen(plat::ads::AdKind::rewarded));
}

TEST_F(SimulatedPlayTest, InterstitialShowsClosesAndReloads) {
  ASSERT_TRUE(runUntil([&] { return VelnorSDKProbe::interLoaded(*sdk, true); }));
  sdk->ShowInterstitial();
  ASSERT_TRUE(ads.control().isOnScreen(plat::ads::AdKind::interstitial));
  ASSERT_TRUE(runUntil([&] { return !ads.control().isOnScreen(plat::ads::AdKind::interstitial); }));
  EXPECT_TRUE(runUntil([&] { return VelnorSDKProbe::interLoaded(*sdk, true); }))
      << "a new priority interstitial loads after the close";
}

TEST_F(SimulatedPlayTest, AppOpenShowsClosesItselfAndTheNextOneLoads) {
  ASSERT_TRUE(runUntil([&] { return VelnorSDKProbe::holdsAppOpen(*sdk); }));
  sdk->ShowAppOpenAd();
  ASSERT_TRUE(ads.control().isOnScreen(plat::ads::AdKind::appopen));
  // Taken after the show call, so the list below starts with what the later frames log.
  const std::size_t mark = plat::Log::count();
  ASSERT_TRUE(runUntil([&] { return !VelnorSDKProbe::holdsAppOpen(*sdk); }))
      << "dropped when closed";
  EXPECT_FALSE(ads.control().isOnScreen(plat::ads::AdKind::appopen));
  EXPECT_TRUE(runUntil([&] { return VelnorSDKProbe::holdsAppOpen(*sdk); }));
  std::vector<std::string> texts;
  for (const auto& line : plat::Log::linesSince(mark)) texts.push_back(line.text);
  // The complete list is compared, so an extra line or another order fails; the last entry, after
  // the close, belongs to the load of the next ad.
  EXPECT_EQ(texts, (std::vector<std::string>{"Displayed app open ad", "Recorded ad impression",
                                             "Received paid event. (currency: USD, value: 1500",
                                             "Closed app open ad", "appOpenLoadEvent"}));
}

TEST_F(SimulatedPlayTest, FailingNetworkRetriesAtMostOncePerFrame) {
  ads.control().setLoadPolicy(plat::ads::SimNetwork::admob, plat::ads::LoadPolicy::fail);
  sdk->ShowBanner();
  // About 2 s of failing loads. A retry made directly inside the failure would keep a frame from
  // ending, and this loop would not finish.
  for (int i = 0; i < 120; ++i) runtime.frame(1.0 / 60);
  EXPECT_FALSE(ads.control().isOnScreen(plat::ads::AdKind::banner));
  ads.control().setLoadPolicy(plat::ads::SimNetwork::admob, plat::ads::LoadPolicy::fill);
  // ShowBanner() is not called again, so the banner can appear only if the earlier request is
  // still being retried.
  EXPECT_TRUE(runUntil([&] { return ads.control().isOnScreen(plat::ads::AdKind::banner); }));
}

}  // namespace
