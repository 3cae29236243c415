/*
 * Follows rewarded ads from load to grant on three paths: Admob rewarded, Applovin rewarded and
 * the Admob rewarded interstitial. Callbacks are fired by hand and take effect when frames run,
 * and listeners on the manager's reward event show whether a grant was raised. Admob grants at the
 * close that follows an earned reward, while the other two grant on the reward callback itself.
 * After a failed load Applovin retries by itself with a growing wait, but the Admob units wait for
 * the game to ask again.
 */
#include "AdsFixture.h"

namespace {

class RewardedTest : public AdsTest {
 protected:
  // Admob and Applovin rewarded ads both loaded.
  plat::ads::ScriptedRewardedAd& loadBoth() {
    startNetworks();
    sdk->LoadRewardedAd();
    // The Admob object is created in this frame, so back() can be used only after it. The second
    // frame below handles both loaded callbacks.
    frames(1);
    auto& admobAd = *admob.rewardedAds.back();
    admobAd.onAdLoaded();
    applovin.rewarded.onAdLoaded("max-reward", {});
    // An Applovin show needs the network's own ready list as well as the manager's loaded flag, so
    // both are set up.
    applovin.readyRewardedAds.insert("max-reward");
    frames(1);
    return admobAd;
  }
  // Holds the listeners' names in the order they were called, which lets one comparison check who
  // was called, how often and in which order.
  std::vector<std::string> calls;
};

TEST_F(RewardedTest, AdmobRewardIsRaisedOnceAtCloseAndOnlyWhenEarned) {
  auto& ad = loadBoth();
  addListener(calls, "first");
  addListener(calls, "second");

  sdk->ShowRewardedAd();
  EXPECT_EQ(ad.shows, 1);
  EXPECT_TRUE(applovin.rewardedShows.empty());
  ad.onUserEarnedReward({"coins", 1});
  frames(1);
  EXPECT_TRUE(calls.empty()) << "the reward waits for the close";
  ad.onAdClosed();
  ad.onAdClosed();  // a repeated close must not grant twice
  frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(sdk->isRewardAdLoaded()) << "the Applovin ad stays loaded";

  calls.clear();
  sdk->LoadRewardedAd();
  frames(1);
  auto& next = *admob.rewardedAds.back();
  // The close uses the ad up, so a further load must create another object. The second half
  // depends on that, since it needs an ad for which no reward has been earned.
  ASSERT_NE(&next, &ad);
  next.onAdLoaded();
  frames(1);
  sdk->ShowRewardedAd();
  next.onAdClosed();
  frames(1);
  EXPECT_TRUE(calls.empty()) << "closed without earning";
}

TEST_F(RewardedTest, AdmobFailureToShowGrantsNothingAndFreesTheUnit) {
  auto& ad = loadBoth();
  addListener(calls, "listener");
  sdk->ShowRewardedAd();
  // The reward comes in before the failure, so one is pending when the failure is handled. The
  // failure has to discard it, or the close of the next ad, which earns nothing, would still
  // grant.
  ad.onUserEarnedReward({});
  ad.onAdFailedToShow({"expired", 1});
  ad.onAdClosed();  // after the failure its handlers are gone
  frames(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(VelnorSDKProbe::rewardLoadedAdmob(*sdk));
  // The load below needs the unit to be free: while a request is in flight, LoadRewardedAd starts
  // no Admob request.
  EXPECT_FALSE(VelnorSDKProbe::rewardRequested(*sdk));

  sdk->LoadRewardedAd();
  frames(1);
  auto& next = *admob.rewardedAds.back();
  next.onAdLoaded();
  frames(1);
  sdk->ShowRewardedAd();
  next.onAdClosed();
  frames(1);
  EXPECT_TRUE(calls.empty()) << "an earlier showing's reward does not carry over";
}

TEST_F(RewardedTest, ListenerWhoseOwnerIsGoneIsNeverCalled) {
  auto& ad = loadBoth();
  auto& gone = addListener(calls, "gone");
  addListener(calls, "kept");
  // The listener that goes away was added first, so the call to the second one also shows that a
  // missing owner does not stop the round.
  runtime.destroy(gone.gameObject());
  frames(1);
  sdk->ShowRewardedAd();
  ad.onUserEarnedReward({});
  ad.onAdClosed();
  frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"kept"});
}

// Calls back into the manager from inside the reward event, as a game does that loads the next ad
// as soon as it is granted the current one.
class ReloadingListener : public plat::Behaviour {
 public:
  void granted() { VelnorSDK::Instance().LoadRewardedAd(); }
};

TEST_F(RewardedTest, LoadFromInsideTheAdmobRewardRequestsNoNewAdmobAd) {
  auto& ad = loadBoth();
  sdk->ShowRewardedAd();  // Admob
  // Earlier loads are cleared so that the last check sees only the load started from inside the
  // listener.
  applovin.rewardedLoads.clear();
  VelnorSDKProbe::rewardLoadedApplovin(*sdk) = false;
  auto object = plat::GameObject::create("reloader");
  auto& reloader = object->addBehaviour<ReloadingListener>();
  sdk->OnRewardAdReward.add(reloader, &ReloadingListener::granted);
  ad.onUserEarnedReward({});
  ad.onAdClosed();
  frames(2);
  // The Admob unit still counts as taken while the reward event is raised. A load made after the
  // close has been handled does create a second object, so a game that reloads inside its listener
  // gets only the Applovin half.
  EXPECT_EQ(admob.rewardedAds.size(), 1u);
  EXPECT_EQ(applovin.rewardedLoads, std::vector<std::string>{"max-reward"});
}

TEST_F(RewardedTest, LoadWhileAdmobRequestIsInFlightStartsOnlyApplovin) {
  startNetworks();
  sdk->LoadRewardedAd();
  // The first request has not been answered yet, so this call adds no Admob object. Applovin has
  // no such guard and starts one load per call, which gives two.
  sdk->LoadRewardedAd();
  frames(2);
  EXPECT_EQ(admob.rewardedAds.size(), 1u);
  EXPECT_EQ(applovin.rewardedLoads.size(), 2u);
  admob.rewardedAds[0]->onAdFailedToLoad({"no fill", 3});
  frames(1);
  EXPECT_FALSE(VelnorSDKProbe::rewardRequested(*sdk)) << "no automatic retry";
  // An interstitial unit has its replacement two frames after a failure. By the end of these
  // frames three have passed, so an immediate retry would have shown up.
  frames(2);
  EXPECT_EQ(admob.rewardedAds.size(), 1u);
  sdk->LoadRewardedAd();
  frames(1);
  EXPECT_EQ(admob.rewardedAds.size(), 2u);
}

TEST_F(RewardedTest, ApplovinRewardRaisesAndTheFollowingHiddenChangesNothing) {
  loadBoth();
  // Admob is preferred when both ads are loaded, so its flag is lowered to make ShowRewardedAd go
  // on to Applovin.
  VelnorSDKProbe::rewardLoadedAdmob(*sdk) = false;
  addListener(calls, "listener");
  sdk->ShowRewardedAd();
  ASSERT_EQ(applovin.rewardedShows, std::vector<std::string>{"max-reward"});
  // The flag drops in the show call itself, before any callback has arrived.
  EXPECT_FALSE(VelnorSDKProbe::rewardLoadedApplovin(*sdk));
  const std::size_t loads = applovin.rewardedLoads.size();
  applovin.rewarded.onAdReceivedReward("max-reward", {"coins", 1}, {});
  applovin.rewarded.onAdHidden("max-reward", {});  // fired before the reward was handled
  frames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"listener"});
  EXPECT_EQ(applovin.rewardedLoads.size(), loads) << "no reload after a granted reward";

  sdk->LoadRewardedAd();
  // This callback being handled shows that the Applovin handlers are in place for the next ad
  // after a grant.
  applovin.rewarded.onAdLoaded("max-reward", {});
  frames(1);
  EXPECT_EQ(applovin.rewardedLoads.size(), loads + 1);
  EXPECT_TRUE(VelnorSDKProbe::rewardLoadedApplovin(*sdk));
}

TEST_F(RewardedTest, ApplovinHiddenWithoutRewardReloadsAtOnce) {
  loadBoth();
  VelnorSDKProbe::rewardLoadedAdmob(*sdk) = false;
  addListener(calls, "listener");
  sdk->ShowRewardedAd();
  const std::size_t loads = applovin.rewardedLoads.size();
  // Hidden without a reward reloads without the game asking. After a grant the next load is left
  // to the game.
  applovin.rewarded.onAdHidden("max-reward", {});
  frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(applovin.rewardedLoads.size(), loads + 1);
}

TEST_F(RewardedTest, ApplovinFlagSetButNetworkNotReadyShowsNothing) {
  loadBoth();
  VelnorSDKProbe::rewardLoadedAdmob(*sdk) = false;
  applovin.readyRewardedAds.clear();
  sdk->ShowRewardedAd();
  EXPECT_TRUE(applovin.rewardedShows.empty());
  // A refused show does not use the flag up, unlike a real one, which lowers it.
  EXPECT_TRUE(VelnorSDKProbe::rewardLoadedApplovin(*sdk));
}

TEST_F(RewardedTest, ApplovinLoadFailuresBackOffInScaledTime) {
  startNetworks();
  sdk->LoadRewardedAd();
  // These are the first three steps of the doubling used for Applovin interstitials. The limit of
  // 100 s in the loop keeps a missing retry from hanging the test.
  for (const double expected : {2.0, 4.0, 8.0}) {
    const std::size_t loads = applovin.rewardedLoads.size();
    applovin.rewarded.onAdLoadFailed("max-reward", {});
    frames(1);
    const double failedAt = runtime.time().time;
    while (applovin.rewardedLoads.size() == loads && runtime.time().time - failedAt < 100)
      frames(1);
    EXPECT_NEAR(runtime.time().time - failedAt, expected, 0.05);
  }
}

TEST_F(RewardedTest, EmptyAdmobRewardIdLeavesApplovinAlone) {
  // An empty id turns off just the Admob half of LoadRewardedAd; the Applovin half still runs in
  // the same call.
  sdk->commonIds.rewardAdmobID.clear();
  startNetworks();
  sdk->LoadRewardedAd();
  frames(2);
  EXPECT_TRUE(admob.rewardedAds.empty());
  EXPECT_EQ(applovin.rewardedLoads, std::vector<std::string>{"max-reward"});
}

TEST_F(RewardedTest, RewardedInterstitialRetriesAfterErrorAndGrantsOnItsRewardCallback) {
  using plat::LogLevel;
  // A development build requests the test id, which the first expected log line carries.
  plat::App::setDevelopmentBuild(true);
  startNetworks();
  addListener(calls, "listener");
  std::size_t mark = plat::Log::count();
  sdk->LoadRewardedInterstitialAd();
  // The second call is ignored while the first waits for its answer, so only one load is recorded.
  sdk->LoadRewardedInterstitialAd();
  ASSERT_EQ(admob.rewardedInterstitialLoads.size(), 1u);
  // An answer carries either an ad or an error: here a null ad with an error, on the second load
  // an ad with no error. The error clears the requested flag, which is what lets the later load
  // through.
  admob.rewardedInterstitialLoads[0].onLoaded(nullptr, plat::ads::admob::AdError{"no fill", 3});
  frames(1);
  // The texts are compared exactly, spelling included, so a message changed in the manager has to
  // be changed here too.
  EXPECT_EQ(logLines(mark),
            (std::vector<Line>{{LogLevel::info, "Rew Inter requested:" +
                                                    sdk->commonIds.RewardedInterstitialAdmobTestID},
                               {LogLevel::warning, "Rewarded Inter Faild to laod : no fill"},
                               {LogLevel::warning, " Error code: 3"}}));
  EXPECT_FALSE(VelnorSDKProbe::rewardedInterRequested(*sdk));

  sdk->LoadRewardedInterstitialAd();
  ASSERT_EQ(admob.rewardedInterstitialLoads.size(), 2u);
  auto ad = std::make_shared<plat::ads::ScriptedRewardedInterstitialAd>();
  admob.rewardedInterstitialLoads[1].onLoaded(ad, std::nullopt);
  frames(1);
  EXPECT_TRUE(sdk->IsRewardedInterstitialLoaded());
  mark = plat::Log::count();
  sdk->ShowRewardedInterstitialAd();
  ASSERT_EQ(ad->shows, 1);
  // All three callbacks are fired before the frame and handled within it in the order they were
  // fired, which gives the order of the log lines below.
  ad->onAdDidPresentFullScreenContent();
  ad->onPaidEvent({"USD", 10});
  ad->rewardCallback({"coins", 1});
  frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"listener"});
  EXPECT_FALSE(sdk->IsRewardedInterstitialLoaded());
  // The grant takes the dismiss handler off the ad, so a dismissal that follows the reward no
  // longer reaches the manager through it.
  EXPECT_FALSE(ad->onAdDidDismissFullScreenContent.isSet());
  EXPECT_EQ(
      logLines(mark),
      (std::vector<Line>{{LogLevel::info, "Rewarded interstitial ad has presented."},
                         {LogLevel::info, "Rewarded interstitial ad has received a paid event."},
                         {LogLevel::info, "User win reward"}}));
}

TEST_F(RewardedTest, RewardedInterstitialFailingToPresentGrantsNothingAndMayBeRequestedAgain) {
  startNetworks();
  addListener(calls, "listener");
  sdk->LoadRewardedInterstitialAd();
  auto ad = std::make_shared<plat::ads::ScriptedRewardedInterstitialAd>();
  admob.rewardedInterstitialLoads.at(0).onLoaded(ad, std::nullopt);
  frames(1);
  EXPECT_EQ(admob.rewardedInterstitialLoads[0].adUnitId, "rel-rewardedinter");
  sdk->ShowRewardedInterstitialAd();
  const std::size_t mark = plat::Log::count();
  ad->onAdFailedToPresentFullScreenContent({"expired", 1});
  frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(logLines(mark),
            (std::vector<Line>{
                {plat::LogLevel::info, "Rewarded interstitial ad has failed to present."}}));
  EXPECT_FALSE(sdk->IsRewardedInterstitialLoaded());
  // No frame is needed before the check: this load reaches the network inside the call, whereas an
  // Admob rewarded object appears one frame later.
  sdk->LoadRewardedInterstitialAd();
  EXPECT_EQ(admob.rewardedInterstitialLoads.size(), 2u);
}

}  // namespace
