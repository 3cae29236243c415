/*
 * Drives the manager's interstitial path by hand: the scripted networks record each load and show,
 * and the tests fire the network callbacks themselves. A fired callback takes effect only when
 * frames run, so the usual order is startNetworks, a callback, frames(1), then a show or a check.
 * Admob has a priority and a normal unit, and both are tried before Applovin. The later tests
 * measure how long the manager waits before it loads Applovin again after a failure.
 */
#include "AdsFixture.h"

namespace {

using InterstitialTest = AdsTest;

TEST_F(InterstitialTest, ShowChoosesPriorityThenNormalThenApplovin) {
  startNetworks();
  auto& priority = lastInterstitial("rel-priority-inter");
  auto& normal = lastInterstitial("rel-inter");
  // One row holds which ads are available and how many shows each network must record. The
  // expected counts add up to at most 1, because one call shows no more than one ad.
  struct Case {
    bool priorityLoaded, normalLoaded, applovinReady;
    int priorityShows, normalShows;
    std::size_t applovinShows;
  };
  const Case cases[] = {
      {true, true, true, 1, 0, 0},
      {false, true, true, 0, 1, 0},
      {false, false, true, 0, 0, 1},
      {false, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Writing the flags through the probe skips the load callbacks, so a row does not depend on
    // what the row before it left behind. The ready list and the show counters are reset for the
    // same reason.
    VelnorSDKProbe::interLoaded(*sdk, true) = c.priorityLoaded;
    VelnorSDKProbe::interLoaded(*sdk, false) = c.normalLoaded;
    applovin.readyInterstitials.clear();
    if (c.applovinReady) applovin.readyInterstitials.insert("max-inter");
    priority.shows = normal.shows = 0;
    applovin.interstitialShows.clear();
    const std::size_t logLines = plat::Log::count();

    sdk->ShowInterstitial();

    EXPECT_EQ(priority.shows, c.priorityShows);
    EXPECT_EQ(normal.shows, c.normalShows);
    EXPECT_EQ(applovin.interstitialShows.size(), c.applovinShows);
    EXPECT_EQ(plat::Log::count(), logLines) << "release builds write no interstitial lines";
  }
}

TEST_F(InterstitialTest, LoadedCallbackSetsTheFlagAndDebugShowWritesWhichUnitShowed) {
  plat::App::setDevelopmentBuild(true);
  startNetworks();
  // Start-up creates the priority unit first and the normal one second. A lookup by id could not
  // tell them apart in a debug build, so they are taken by index.
  auto& priority = *admob.interstitials.at(0);  // both units share the test id
  auto& normal = *admob.interstitials.at(1);
  priority.onAdLoaded();
  normal.onAdLoaded();
  EXPECT_FALSE(VelnorSDKProbe::interLoaded(*sdk, true)) << "handled on the next frame";
  frames(1);
  EXPECT_TRUE(VelnorSDKProbe::interLoaded(*sdk, true));
  const std::size_t mark = plat::Log::count();
  sdk->ShowInterstitial();
  // Once the frame has run, the close has cleared the priority flag, and the second show falls
  // through to the normal unit.
  priority.onAdClosed();
  frames(1);
  sdk->ShowInterstitial();
  EXPECT_EQ(priority.shows, 1);
  EXPECT_EQ(normal.shows, 1);
  EXPECT_EQ(logLines(mark),
            (std::vector<Line>{{plat::LogLevel::warning, "Priority Admob interstitial shown"},
                               {plat::LogLevel::warning, "Normal Admob interstitial shown"}}));
}

TEST_F(InterstitialTest, FailedPriorityIsRequestedAgainOncePerFailureWithoutLooping) {
  startNetworks();
  // Round n starts with n objects for the priority id. The frame that handles the failure leaves
  // that number, and the next frame adds one: failure 1 sees 1 then 2, failure 3 sees 3 then 4.
  // The object is looked up anew in each round because the failed one has been replaced.
  for (int failure = 1; failure <= 3; ++failure) {
    lastInterstitial("rel-priority-inter").onAdFailedToLoad({"no fill", 3});
    frames(1);
    EXPECT_TRUE(VelnorSDKProbe::requested(*sdk, true));
    EXPECT_EQ(interstitialsFor("rel-priority-inter"), failure) << "new object waits a frame";
    frames(1);
    EXPECT_EQ(interstitialsFor("rel-priority-inter"), failure + 1);
    // Index 0 is the very first priority object, so from the second round on this only confirms
    // that it stays destroyed.
    EXPECT_TRUE(admob.interstitials[0]->destroyed);
  }
  EXPECT_EQ(interstitialsFor("rel-inter"), 1) << "the normal unit is left alone";
}

TEST_F(InterstitialTest, AfterPriorityClosesNormalServesUntilPriorityReloads) {
  startNetworks();
  // The scripted network keeps replaced objects in its list, so this reference can still be read
  // after the manager has destroyed the ad.
  auto& priority = lastInterstitial("rel-priority-inter");
  auto& normal = lastInterstitial("rel-inter");
  priority.onAdLoaded();
  normal.onAdLoaded();
  frames(1);
  sdk->ShowInterstitial();
  ASSERT_EQ(priority.shows, 1);
  priority.onAdClosed();
  frames(1);
  EXPECT_FALSE(VelnorSDKProbe::interLoaded(*sdk, true));
  // This show falls in the gap between the close and the creation of the replacement, where the
  // normal unit has to step in.
  sdk->ShowInterstitial();
  EXPECT_EQ(normal.shows, 1);
  EXPECT_EQ(priority.shows, 1);
  frames(1);
  EXPECT_TRUE(priority.destroyed);
  EXPECT_EQ(interstitialsFor("rel-priority-inter"), 2);
}

TEST_F(InterstitialTest, CallbackFiredBeforeItsHandlersWereRemovedIsDropped) {
  startNetworks();
  auto& priority = lastInterstitial("rel-priority-inter");
  priority.onAdFailedToLoad({"no fill", 3});
  priority.onAdLoaded();  // same frame: the failure's handling removes the handlers first
  frames(1);
  // A true flag here would let ShowInterstitial pick an ad that has already failed.
  EXPECT_FALSE(VelnorSDKProbe::interLoaded(*sdk, true));
}

TEST_F(InterstitialTest, EmptyPriorityIdDisablesThatUnitForTheRun) {
  // The id has to be cleared before the networks start, because start-up is what creates the
  // interstitial objects.
  sdk->commonIds.Priority_interAdmobID.clear();
  startNetworks();
  EXPECT_EQ(admob.interstitials.size(), 1u);
  EXPECT_TRUE(VelnorSDKProbe::requested(*sdk, true)) << "requested stays set";
  sdk->RequestInterSample();
  frames(2);
  EXPECT_EQ(interstitialsFor("rel-priority-inter"), 0);
  lastInterstitial("rel-inter").onAdLoaded();
  frames(1);
  sdk->ShowInterstitial();
  EXPECT_EQ(lastInterstitial("rel-inter").shows, 1);
}

class ApplovinRetryTest : public AdsTest {
 protected:
  // Fails the last load and returns the scaled seconds until the next one starts.
  double secondsUntilReload() {
    const std::size_t loads = applovin.interstitialLoads.size();
    applovin.interstitial.onAdLoadFailed("max-inter", {204, "No fill"});
    // The failure is handled in this frame, so the clock is read afterwards and the measured span
    // leaves out the delivery of the callback.
    frames(1);
    const double failedAt = runtime.time().time;
    // The bound of 4800 frames ends the wait if no retry comes, and the caller's comparison then
    // fails instead of the test hanging. At 60 frames a second that is 80 s, above the longest
    // expected wait of 64 s.
    for (int i = 0; i < 60 * 80 && applovin.interstitialLoads.size() == loads; ++i) frames(1);
    return runtime.time().time - failedAt;
  }
};

TEST_F(ApplovinRetryTest, FailuresBackOffDoublingToSixtyFourAndSuccessStartsAgainAtTwo) {
  startNetworks();
  // The wait doubles with each failure in a row and stops growing at 64: the sixth and the seventh
  // failure both wait 64 s. The tolerance of 0.05 s leaves room for a retry that lands a few
  // frames late.
  for (const double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0})
    EXPECT_NEAR(secondsUntilReload(), expected, 0.05);
  applovin.interstitial.onAdLoaded("max-inter", {});
  frames(1);
  EXPECT_NEAR(secondsUntilReload(), 2.0, 0.05);
}

TEST_F(ApplovinRetryTest, PendingRetryWaitsWhileTheGameIsPaused) {
  startNetworks();
  applovin.interstitial.onAdLoadFailed("max-inter", {204, "No fill"});
  frames(1);
  // Five seconds' worth of frames run at scale 0, more than the first wait of 2 s, so a wait
  // counted in unscaled time would have ended here.
  runtime.setTimeScale(0.0);
  frames(60 * 5);
  EXPECT_EQ(applovin.interstitialLoads.size(), 1u);
  runtime.setTimeScale(1.0);
  // The pause used up none of the wait, so the full 2 s are still due; the two extra frames absorb
  // rounding.
  frames(60 * 2 + 2);
  EXPECT_EQ(applovin.interstitialLoads.size(), 2u);
}

TEST_F(ApplovinRetryTest, HiddenOrDisplayFailedReloadsAtOnceAndShowNeedsReady) {
  startNetworks();
  sdk->ShowInterstitial();
  EXPECT_TRUE(applovin.interstitialShows.empty()) << "not ready, also while loading";
  // The callback is fired without a show before it, as the handler acts on the callback alone. One
  // frame is enough for the new load, so this path does not go through the 2 s back-off.
  applovin.interstitial.onAdHidden("max-inter", {});
  frames(1);
  EXPECT_EQ(applovin.interstitialLoads.size(), 2u);
  applovin.interstitial.onAdDisplayFailed("max-inter", {}, {});
  frames(1);
  EXPECT_EQ(applovin.interstitialLoads.size(), 3u);
  EXPECT_TRUE(applovin.interstitial.onAdLoaded.isSet()) << "handlers registered again";
}

}  // namespace
