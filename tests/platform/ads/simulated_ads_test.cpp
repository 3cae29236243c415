/*
 * Runs the simulated ad networks on a real runtime and checks loading, showing, closing and
 * rewards as a game would see them. The usual path is to choose a policy through the control, add
 * handlers, load, step frames until the load callback arrives, show, and then close the ad or let
 * it close by itself. Callbacks come from a worker thread, so results are counted in atomics and
 * read after frames have run. Screen state changes as soon as an ad is shown or closed, while the
 * callbacks need a frame or two. The last tests cover the hold on time and sound, the kind names
 * and the drawing order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ads/networks.h"
#include "platform/ads/simulated_ads.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"

namespace {

using namespace plat::ads;

class SimulatedAdsTest : public ::testing::Test {
 protected:
  // Steps frames until `seconds` of real time have passed; returns the frames run.
  int runFor(double seconds) {
    // The small allowance absorbs rounding in the summed frame times, so that 0.2 seconds takes 12
    // frames and not 13.
    const double until = runtime.time().realTime + seconds - 1e-9;
    int count = 0;
    while (runtime.time().realTime < until) {
      runtime.frame(1.0 / 60);
      ++count;
    }
    return count;
  }
  // Frames until `done` holds, at most `seconds` of real time.
  template <class Done>
  double secondsUntil(Done done, double seconds = 10.0) {
    // Returns the time that passed whether or not the condition came true; a timeout shows only as
    // a result near the limit, so callers check the outcome themselves.
    const double start = runtime.time().realTime;
    while (!done() && runtime.time().realTime - start < seconds) runtime.frame(1.0 / 60);
    return runtime.time().realTime - start;
  }

  // Declared before the ads, which hold on to it, so it is built first and destroyed last.
  plat::Runtime runtime;
  SimulatedAds ads{runtime, SimulationSettings{}};
  admob::AdRequest request;
  // Atomic because handlers add to them on the worker while the test thread reads them.
  std::atomic<int> loaded{0}, failed{0}, opened{0}, earned{0}, closed{0};
};

// Constructing the simulation is enough to make it the one that the global accessors return.
TEST_F(SimulatedAdsTest, InstallsItselfAsTheNetworksInUse) {
  EXPECT_EQ(&Networks::admob(), &ads.admob());
  EXPECT_EQ(&Networks::applovin(), &ads.applovin());
}

TEST_F(SimulatedAdsTest, ScriptModeLoadsInATenthShowsAndClosesAfterASecondOnTheWorker) {
  ads.control().useScriptMode();
  auto ad = ads.admob().createInterstitialAd("unit");
  std::thread::id loadedOn;
  ad->onAdLoaded.add([&] {
    // Written before the counter goes up and read after the test has seen the counter, so the
    // atomic orders the two threads.
    loadedOn = std::this_thread::get_id();
    ++loaded;
  });
  ad->onAdOpening.add([&] { ++opened; });
  ad->onAdClosed.add([&] { ++closed; });
  ad->loadAd(request);

  // Time is measured in whole frames, so the result may be off by a frame and a half.
  EXPECT_NEAR(secondsUntil([&] { return loaded > 0; }), 0.1, 1.5 / 60);
  EXPECT_NE(loadedOn, std::this_thread::get_id()) << "callbacks come from the worker thread";

  ad->show();
  // The ad is on screen as soon as show returns, before another frame runs.
  EXPECT_TRUE(ads.control().isOnScreen(AdKind::interstitial));
  const auto items = ads.control().onScreen();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].rect, fullScreenRect);
  EXPECT_EQ(items[0].closeButton, closeButtonRect);
  EXPECT_EQ(items[0].network, "admob");
  EXPECT_NEAR(secondsUntil([&] { return closed > 0; }), 1.0, 1.5 / 60);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ads.control().isOnScreen(AdKind::interstitial));
}

TEST_F(SimulatedAdsTest, RewardPoliciesDecideWhetherAClosedRewardedAdEarns) {
  struct Case {
    RewardPolicy policy;
    double upSeconds;
    int earns;
  };
  // Under the timer policy one second is too short to earn and 5.5 seconds is enough. The earn
  // policy pays even after one second, and skip pays nothing even after six.
  const Case cases[] = {
      {RewardPolicy::timer, 1.0, 0},
      {RewardPolicy::timer, 5.5, 1},
      {RewardPolicy::earn, 1.0, 1},
      {RewardPolicy::skip, 6.0, 0},
  };
  ads.control().setLoadPolicy(SimNetwork::admob, LoadPolicy::fill);
  for (const Case& c : cases) {
    ads.control().setRewardPolicy(c.policy);
    auto ad = ads.admob().createRewardedAd("unit");
    std::vector<std::string> order;  // written on the worker, read after the frame
    ad->onAdLoaded.add([&] { ++loaded; });
    ad->onUserEarnedReward.add([&](const admob::Reward&) { order.push_back("earned"); });
    ad->onAdClosed.add([&] { order.push_back("closed"); });
    // Cleared for each case; a count left from the one before would end the wait below before this
    // ad has loaded.
    loaded = 0;
    ad->loadAd(request);
    secondsUntil([&] { return loaded > 0; });
    ad->show();
    runFor(c.upSeconds);
    EXPECT_TRUE(ads.control().closeFullScreen());
    // Two frames give the worker's callbacks time to arrive before the order is read.
    runFor(2.0 / 60);
    // Holds zero or one "earned" followed by "closed", so the check also fixes the order: a reward
    // comes before the close callback.
    std::vector<std::string> expected(static_cast<std::size_t>(c.earns), "earned");
    expected.push_back("closed");
    EXPECT_EQ(order, expected) << "policy " << static_cast<int>(c.policy) << " up " << c.upSeconds;
  }
}

// As a phone holds a game under an ad's activity: no physics step, scaled
// clock or sound until the ad closes, while its reward timer runs in real time.
TEST_F(SimulatedAdsTest, AFullScreenAdHoldsScaledTimeAndSoundTillItClosesWhileItsTimersRunOn) {
  // Counts physics steps, to show that they stop and are not merely given a zero time step.
  struct Physics : plat::FrameSystem {
    int steps = 0;
    void stepPhysics(double) override { ++steps; }
  } physics;
  runtime.addSystem(physics);
  plat::AudioListener::setVolume(0.8f);
  ads.control().setLoadPolicy(SimNetwork::admob, LoadPolicy::fill);
  auto ad = ads.admob().createRewardedAd("unit");
  ad->onAdLoaded.add([&] { ++loaded; });
  ad->onUserEarnedReward.add([&](const admob::Reward&) { ++earned; });
  ad->onAdClosed.add([&] { ++closed; });
  ad->loadAd(request);
  secondsUntil([&] { return loaded > 0; });
  ad->show();
  const double shownAt = runtime.time().time;
  const int stepsBefore = physics.steps;
  // Longer than the 5.5 seconds that earned a reward under the timer policy above.
  runFor(6.0);
  EXPECT_EQ(runtime.time().time, shownAt);
  EXPECT_EQ(physics.steps, stepsBefore);
  EXPECT_EQ(plat::AudioListener::effectiveVolume(), 0.0f);
  EXPECT_EQ(earned, 1) << "the reward timer runs in real time";
  EXPECT_TRUE(ads.control().closeFullScreen());
  // The first frame after closing already moves scaled time on, by just its own 1/60 second and
  // without catching up on the six held seconds.
  runtime.frame(1.0 / 60);
  EXPECT_NEAR(runtime.time().time, shownAt + 1.0 / 60, 1e-9) << "time goes on from where it stood";
  EXPECT_FLOAT_EQ(plat::AudioListener::effectiveVolume(), 0.8f);
  EXPECT_EQ(closed, 1);
  // The system is a local of this test while the runtime belongs to the fixture and outlives it,
  // so it has to be taken out before the test returns.
  runtime.removeSystem(physics);
  plat::AudioListener::setVolume(1.0f);
}

TEST_F(SimulatedAdsTest, FailPolicyAndEmptyUnitIdsNeverFill) {
  ads.control().setLoadPolicy(SimNetwork::admob, LoadPolicy::fail);
  auto banner = ads.admob().createBannerView("unit", admob::bannerSize, admob::AdPosition::top);
  banner->onAdFailedToLoad.add([&](const admob::AdError&) { ++failed; });
  banner->loadAd(request);
  // The second network is set to fill, so its failure below comes from the unit id and not from
  // the policy.
  ads.control().setLoadPolicy(SimNetwork::applovin, LoadPolicy::fill);
  ads.applovin().interstitial.onAdLoadFailed.add(
      [&](const std::string&, const applovin::ErrorInfo&) { ++failed; });
  ads.applovin().loadInterstitial("");
  secondsUntil([&] { return failed == 2; });
  // The wait above ends silently on a timeout, so the count is checked again here.
  EXPECT_EQ(failed, 2);
  EXPECT_TRUE(ads.control().onScreen().empty());
}

TEST_F(SimulatedAdsTest, ViewsAppearAtTheirPlacesAndApplovinMrecWaitsForShow) {
  ads.control().useScriptMode();
  auto banner = ads.admob().createBannerView("b", admob::bannerSize, admob::AdPosition::top);
  auto mrec =
      ads.admob().createBannerView("m", admob::mediumRectangleSize, admob::AdPosition::bottomLeft);
  banner->loadAd(request);
  mrec->loadAd(request);
  ads.applovin().createMRec("max", applovin::AdViewPosition::bottomLeft);
  // Loads take a tenth of a second in script mode, so by now the three views have had time to
  // load.
  runFor(0.2);
  auto items = ads.control().onScreen();
  ASSERT_EQ(items.size(), 2u) << "the Applovin MREC stays hidden until shown";
  EXPECT_EQ(items[0].kind, AdKind::banner);
  // In the 1280 by 720 layout the banner is centred at (1280 - 320) / 2 = 480, and the MREC sits
  // at the bottom left with its top at 720 - 250 = 470.
  EXPECT_EQ(items[0].rect, (OverlayRect{480, 0, 320, 50}));
  EXPECT_EQ(items[1].kind, AdKind::mrec);
  EXPECT_EQ(items[1].rect, (OverlayRect{0, 470, 300, 250}));

  banner->hide();
  mrec->destroy();
  ads.applovin().showMRec("max");
  // No frame has run since the calls above, so hiding, destroying and showing must take effect at
  // once.
  items = ads.control().onScreen();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].network, "applovin");
  EXPECT_EQ(items[0].rect, (OverlayRect{0, 470, 300, 250}));
  EXPECT_FALSE(ads.control().isOnScreen(AdKind::banner));
}

TEST_F(SimulatedAdsTest, OneFullScreenAdAtATimeAndApplovinReadinessIsConsumedByShow) {
  ads.control().useScriptMode();
  // Script mode would close the interstitial after a second; without that it keeps the screen
  // until the test closes it.
  ads.control().setAutoClose(false);
  auto& network = ads.applovin();
  network.rewarded.onAdDisplayFailed.add(
      [&](const std::string&, const applovin::ErrorInfo&, const applovin::AdInfo&) { ++failed; });
  network.rewarded.onAdReceivedReward.add(
      [&](const std::string&, const applovin::Reward&, const applovin::AdInfo&) { ++earned; });
  // These handlers belong to the rewarded format, so closing the interstitial does not add to the
  // count and one close is expected at the end.
  network.rewarded.onAdHidden.add([&](const std::string&, const applovin::AdInfo&) { ++closed; });
  network.loadInterstitial("inter");
  network.loadRewardedAd("reward");
  runFor(0.2);
  ASSERT_TRUE(network.isInterstitialReady("inter"));
  ASSERT_TRUE(network.isRewardedAdReady("reward"));

  network.showInterstitial("inter", "", "");
  // Showing uses up the loaded ad at once, before it has closed.
  EXPECT_FALSE(network.isInterstitialReady("inter"));
  network.showRewardedAd("reward", "", "");
  runFor(2.0 / 60);
  EXPECT_EQ(failed, 1) << "the screen is taken";
  EXPECT_TRUE(network.isRewardedAdReady("reward")) << "a refused show keeps the ad";
  EXPECT_TRUE(ads.control().closeFullScreen());
  // The screen is already free, so a second close finds nothing to do and says so.
  EXPECT_FALSE(ads.control().closeFullScreen());

  network.showRewardedAd("reward", "", "");
  EXPECT_TRUE(ads.control().isOnScreen(AdKind::rewarded));
  // Closed without a frame in between, yet the reward is still counted below: in script mode it
  // does not depend on how long the ad was up.
  ads.control().closeFullScreen();
  runFor(2.0 / 60);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(SimulatedAdsTest, HandedOverAdsPresentAtMostOnceAndTheRewardedInterstitialGrants) {
  ads.control().useScriptMode();
  ads.control().setAutoClose(false);
  // These ads are not created up front like the others; the load callback hands them over, and
  // they stay null until then.
  std::shared_ptr<admob::AppOpenAd> appOpen;
  std::shared_ptr<admob::RewardedInterstitialAd> rewardedInter;
  ads.admob().loadAppOpenAd("open", admob::ScreenOrientation::landscape, request,
                            [&](auto ad, auto) { appOpen = ad; });
  ads.admob().loadRewardedInterstitialAd("inter", request,
                                         [&](auto ad, auto) { rewardedInter = ad; });
  runFor(0.2);
  // Stops the test here if either load did not arrive, since both pointers are used below.
  ASSERT_TRUE(appOpen && rewardedInter);
  const auto countFailure = [&](const admob::AdError&) { ++failed; };
  appOpen->onAdFailedToPresentFullScreenContent.add(countFailure);
  appOpen->onAdDidPresentFullScreenContent.add([&] { ++opened; });
  appOpen->onAdDidDismissFullScreenContent.add([&] { ++closed; });
  rewardedInter->onAdFailedToPresentFullScreenContent.add(countFailure);
  const auto earn = [&](const admob::Reward&) { ++earned; };

  appOpen->show();
  // Refused because the app-open ad has the screen. The same reward handler is passed again later,
  // so the final count of one also proves that this refused show paid nothing.
  rewardedInter->show(earn);
  runFor(2.0 / 60);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(failed, 1) << "the screen is taken";
  EXPECT_TRUE(ads.control().closeFullScreen());
  runFor(2.0 / 60);
  EXPECT_EQ(closed, 1);

  appOpen->show();
  runFor(2.0 / 60);
  EXPECT_EQ(failed, 2) << "an app-open ad is shown once";
  EXPECT_FALSE(ads.control().isOnScreen(AdKind::appopen));
  rewardedInter->show(earn);
  EXPECT_TRUE(ads.control().isOnScreen(AdKind::rewardedinterstitial))
      << "a refused show leaves the ad unused";
  ads.control().closeFullScreen();
  runFor(2.0 / 60);
  EXPECT_EQ(earned, 1);
}

}  // namespace

namespace {

// The sound mute is global: networks that go while their ad is up must not leave it on.
TEST(FullScreenHoldTest, EndsWithTheNetworksThatHeld) {
  // Lives outside the inner scope so that the hold can still be checked after the networks are
  // gone.
  plat::Runtime runtime;
  {
    SimulatedAds ads(runtime, SimulationSettings{});
    FullScreenShow show;
    show.presented = show.earned = show.closed = [] {};
    ASSERT_TRUE(ads.control().present(show));
    runtime.frame(1.0 / 60);
    // Makes sure the hold is in place first; without it the checks after the scope would pass even
    // if nothing had ever been held.
    ASSERT_TRUE(runtime.timeHeld());
    ASSERT_TRUE(plat::AudioListener::muted());
  }
  EXPECT_FALSE(runtime.timeHeld());
  EXPECT_FALSE(plat::AudioListener::muted());
}

TEST(AdKindNames, AutomationWordsMapBothWays) {
  using plat::ads::AdKind;
  // Every kind listed must survive the trip to its name and back. The list is written by hand, so
  // a new kind has to be added here.
  for (const AdKind kind : {AdKind::banner, AdKind::mrec, AdKind::interstitial, AdKind::rewarded,
                            AdKind::rewardedinterstitial, AdKind::appopen})
    EXPECT_EQ(plat::ads::adKindFromName(plat::ads::adKindName(kind)), kind);
  EXPECT_EQ(plat::ads::adKindName(AdKind::rewardedinterstitial), "rewardedinterstitial");
  // The lookup is case-sensitive: "banner" is known and "Banner" is not.
  EXPECT_FALSE(plat::ads::adKindFromName("Banner").has_value());
}

}  // namespace

namespace {

// Pausing shows the interstitial before the MREC; the MREC must still be drawn beneath it.
TEST(AdOverlay, FullScreenAdsDrawOverViewsThatCameUpLater) {
  using plat::ads::AdKind;
  // Apart from its kind, a full-screen item differs from a view here just by having a close
  // button.
  const auto makeItem = [](AdKind kind, bool fullScreen) {
    plat::ads::OverlayItem made;
    made.kind = kind;
    if (fullScreen) made.closeButton = plat::ads::closeButtonRect;
    return made;
  };
  plat::ads::Overlay overlay;
  overlay.add(makeItem(AdKind::banner, false));
  overlay.add(makeItem(AdKind::interstitial, true));
  // Added after the interstitial but listed before it. The items come in drawing order, so the
  // last one is on top.
  const auto mrec = overlay.add(makeItem(AdKind::mrec, false));
  std::vector<AdKind> order;
  for (const auto& item : overlay.items()) order.push_back(item.kind);
  EXPECT_EQ(order, (std::vector{AdKind::banner, AdKind::mrec, AdKind::interstitial}));
  overlay.remove(mrec);
  EXPECT_EQ(overlay.items().back().kind, AdKind::interstitial);
}

}  // namespace
