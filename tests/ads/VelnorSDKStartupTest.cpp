/*
 * Checks what the manager asks of each network while it starts, and which unit ids it uses.
 * ServerInitialized configures and initializes both networks, and ad requests follow only once a
 * network reports that it has started. Some tests fire that report by hand to look at the steps in
 * between, the others use startNetworks. Consent, ids and build type affect those first requests,
 * so tests that change them do so before starting.
 */
#include "AdsFixture.h"

namespace {

using StartupTest = AdsTest;

TEST_F(StartupTest, ReleaseStartUpConfiguresBothNetworksAndLoadsAppOpenThenPriorityThenNormal) {
  // Called directly, not through startNetworks, so that each frame between the network's
  // completion and the first loads can be looked at.
  sdk->ServerInitialized();

  ASSERT_TRUE(admob.configuration.has_value());
  EXPECT_EQ(admob.configuration->testDeviceIds.size(), 1u);
  EXPECT_EQ(admob.initializeCalls, 1);
  EXPECT_EQ(applovin.sdkKey, "secret-sdk-key");
  EXPECT_TRUE(applovin.testDeviceIds.empty()) << "Applovin test devices are for debug builds only";
  EXPECT_EQ(applovin.initializeCalls, 1);

  admob.completeInitialization();
  frames(1);  // the completion callback reaches the main thread
  EXPECT_TRUE(admob.appOpenLoads.empty()) << "the follow-up waits for the executor's next frame";
  frames(1);
  ASSERT_EQ(admob.appOpenLoads.size(), 1u);
  EXPECT_EQ(admob.appOpenLoads[0].adUnitId, "rel-appopen");
  EXPECT_EQ(admob.appOpenOrientations[0], plat::ads::admob::ScreenOrientation::landscape);
  EXPECT_TRUE(admob.interstitials.empty()) << "interstitial objects are made one frame later";
  frames(1);
  ASSERT_EQ(admob.interstitials.size(), 2u);
  EXPECT_EQ(admob.interstitials[0]->adUnitId, "rel-priority-inter");
  EXPECT_EQ(admob.interstitials[1]->adUnitId, "rel-inter");
  // Each object is loaded once. With no stored consent answer the npa extra is "0", not left out.
  for (const auto& ad : admob.interstitials) {
    ASSERT_EQ(ad->loads.size(), 1u);
    EXPECT_EQ(ad->loads[0].extras, (std::map<std::string, std::string>{{"npa", "0"}}));
  }
  // Banners and rewarded ads are not part of start-up; they wait until the game asks for them.
  EXPECT_TRUE(admob.banners.empty());
  EXPECT_TRUE(admob.rewardedAds.empty());
}

TEST_F(StartupTest, ApplovinStartUpLoadsInterstitialRegistersRewardedAndCreatesMrec) {
  sdk->ServerInitialized();
  EXPECT_TRUE(applovin.interstitialLoads.empty()) << "nothing before the SDK reports it started";
  applovin.onSdkInitialized({});
  frames(1);
  EXPECT_EQ(applovin.interstitialLoads, std::vector<std::string>{"max-inter"});
  // For rewarded ads start-up only registers the handlers, as the last check shows. The first load
  // waits for LoadRewardedAd.
  EXPECT_TRUE(applovin.rewardedLoads.empty());
  EXPECT_EQ(applovin.mrecsCreated, std::vector<std::string>{"max-mrec"});
  EXPECT_EQ(applovin.mrecs["max-mrec"].position, plat::ads::applovin::AdViewPosition::bottomLeft);
  EXPECT_TRUE(applovin.bannersCreated.empty());
  EXPECT_TRUE(applovin.rewarded.onAdReceivedReward.isSet());
}

TEST_F(StartupTest, StoredConsentAnswerTravelsWithEveryAdmobRequest) {
  // Stored before the start because the app-open request, the earliest one, has to carry the
  // answer too.
  plat::Prefs::setString("npa", "1");
  startNetworks();
  sdk->ShowBanner();
  EXPECT_EQ(VelnorSDKProbe::npa(*sdk), "1");
  ASSERT_FALSE(admob.banners.empty());
  EXPECT_EQ(admob.banners.back()->loads.at(0).extras.at("npa"), "1");
  EXPECT_EQ(admob.appOpenLoads.at(0).request.extras.at("npa"), "1");
}

TEST_F(StartupTest, DebugBuildUsesTestUnitsButStillSkipsUnitsWithoutReleaseId) {
  plat::App::setDevelopmentBuild(true);
  // The release id decides whether a unit exists at all, and the build type decides which id it is
  // requested with. Clearing the release id therefore turns the unit off even though its test id
  // is still set.
  sdk->commonIds.Priority_interAdmobID.clear();
  startNetworks();

  ASSERT_EQ(admob.interstitials.size(), 1u) << "the empty priority release id disables the unit";
  EXPECT_EQ(admob.interstitials[0]->adUnitId, sdk->commonIds.InterAdmobTestID);
  EXPECT_EQ(admob.appOpenLoads.at(0).adUnitId, sdk->commonIds.AppOpenAdmobTestID);
  EXPECT_EQ(applovin.testDeviceIds.size(), 1u);
  EXPECT_EQ(applovin.interstitialLoads.at(0), "max-inter") << "Applovin has no test units";

  sdk->ShowBanner();
  sdk->ShowMREC();
  sdk->LoadRewardedAd();
  // The rewarded object needs this frame to be created. The two banner objects are then found in
  // the order of the calls, the banner at 0 and the MREC at 1.
  frames(1);
  EXPECT_EQ(admob.banners.at(0)->adUnitId, sdk->commonIds.BannerAdmobTestID);
  EXPECT_EQ(admob.banners.at(1)->adUnitId, sdk->commonIds.MrecAdmobTestID);
  EXPECT_EQ(admob.rewardedAds.at(0)->adUnitId, sdk->commonIds.RewardAdmobTestID);

  EXPECT_EQ(sdk->GetAdmobBannerId(), "rel-banner") << "the properties give release ids in debug";
  EXPECT_EQ(sdk->GetAdmobInterId(), "rel-inter");
  EXPECT_EQ(sdk->GetAdmobRewardId(), "rel-reward");
  EXPECT_EQ(sdk->GetAdmobAppOpenId(), "rel-appopen");
  EXPECT_EQ(sdk->GetApplovinBannerId(), "max-banner");
  EXPECT_EQ(sdk->GetApplovinInterId(), "max-inter");
  EXPECT_EQ(sdk->GetApplovinRewardId(), "max-reward");
  EXPECT_EQ(sdk->GetApplovinMrecId(), "max-mrec");
}

TEST_F(StartupTest, ManagerWithoutReleaseIdsRequestsOnlyTheRewardedInterstitialWhenAsked) {
  // With default ids, the requests that check for an empty id are skipped. The rewarded
  // interstitial has no such check, so its load goes out with the empty id.
  sdk->commonIds = DataCountainer{};
  startNetworks();
  sdk->ShowBanner();
  sdk->ShowMREC();
  sdk->LoadRewardedAd();
  sdk->ShowInterstitial();
  sdk->LoadRewardedInterstitialAd();
  frames(2);
  ASSERT_EQ(admob.rewardedInterstitialLoads.size(), 1u) << "its empty id reaches the network";
  EXPECT_EQ(admob.rewardedInterstitialLoads[0].adUnitId, "");
  EXPECT_TRUE(admob.interstitials.empty());
  EXPECT_TRUE(admob.banners.empty());
  EXPECT_TRUE(admob.rewardedAds.empty());
  EXPECT_TRUE(admob.appOpenLoads.empty());
  EXPECT_TRUE(applovin.interstitialLoads.empty());
  EXPECT_TRUE(applovin.rewardedLoads.empty());
  EXPECT_TRUE(applovin.mrecsCreated.empty());
  // Counting from 0 covers the whole log, start-up included: ids that are not set must not be
  // reported as errors.
  for (const auto& line : plat::Log::linesSince(0))
    EXPECT_NE(line.level, plat::LogLevel::error) << line.text;
}

TEST_F(StartupTest, SdkKeyIsNeverWrittenToTheLog) {
  // A development build writes lines that a release build leaves out, such as the interstitial
  // ones, so there is more text in which the key could turn up.
  plat::App::setDevelopmentBuild(true);
  startNetworks();
  sdk->ShowBanner();
  sdk->LoadRewardedInterstitialAd();
  frames(2);
  for (const auto& text : logTexts()) EXPECT_EQ(text.find("secret-sdk-key"), std::string::npos);
}

}  // namespace
