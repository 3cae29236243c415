/*
 * Drives the ad manager's banner and MREC calls against scripted networks. A test asks for an ad,
 * fires the load or failure callback by hand, runs a frame and then checks the views, shows and
 * hides. The scripted Admob keeps destroyed views in its list, so the list's length is the number
 * of requests so far. Two fixtures start the networks in their constructors; BannerDebugTest
 * leaves that to its test, which switches to a development build first.
 */
#include "AdsFixture.h"

namespace {

using plat::ads::admob::AdPosition;

class BannerTest : public AdsTest {
 protected:
  BannerTest() { startNetworks(); }
  // The newest view, looked up again on each call, so it moves on after a new request; at least
  // one must exist.
  plat::ads::ScriptedBannerView& last() { return *admob.banners.back(); }
};

TEST_F(BannerTest, HideBeforeLoadHidesOnLoadAndLaterShowNeedsNoNewRequest) {
  sdk->ShowBanner();
  sdk->HideBanner();
  EXPECT_TRUE(VelnorSDKProbe::bannerHideCalled(*sdk));
  auto& view = last();
  EXPECT_EQ(view.adUnitId, "rel-priority-banner");
  EXPECT_EQ(view.size, plat::ads::admob::bannerSize);
  EXPECT_EQ(view.position, AdPosition::top);
  view.onAdLoaded();
  frames(1);
  EXPECT_EQ(view.hides, 1) << "hidden the moment it loaded";

  // The loaded view was hidden, not destroyed, so showing it again reuses it and the request count
  // stays at 1.
  sdk->ShowBanner();
  EXPECT_FALSE(VelnorSDKProbe::bannerHideCalled(*sdk));
  EXPECT_EQ(admob.banners.size(), 1u);
  EXPECT_EQ(view.shows, 1);
}

TEST_F(BannerTest, ShowWhileLoadingDiscardsTheLoadAndRequestsAgain) {
  sdk->ShowBanner();
  sdk->ShowBanner();
  ASSERT_EQ(admob.banners.size(), 2u);
  EXPECT_TRUE(admob.banners[0]->destroyed);
  EXPECT_FALSE(admob.banners[1]->destroyed);
}

// ShowBanner begins with the priority banner, so the first failure leads to the normal one and the
// next leads back.
TEST_F(BannerTest, FailuresAlternateBetweenTheTwoBannersOneRequestPerFailure) {
  sdk->ShowBanner();
  const char* expected[] = {"rel-banner", "rel-priority-banner", "rel-banner"};
  for (const char* next : expected) {
    // The failed view sits at index before - 1. In the first round before is 1, so view 0 must be
    // destroyed and the list must grow to 2.
    const std::size_t before = admob.banners.size();
    last().onAdFailedToLoad({"no fill", 3});
    frames(1);
    ASSERT_EQ(admob.banners.size(), before + 1) << "exactly one new request per failure";
    EXPECT_TRUE(admob.banners[before - 1]->destroyed);
    EXPECT_EQ(last().adUnitId, next);
  }
  last().onAdLoaded();  // the normal banner
  frames(1);
  EXPECT_TRUE(VelnorSDKProbe::bannerShown(*sdk, false));
  EXPECT_TRUE(sdk->IsBannerLoadedAdmob());

  // The view second from the end is the normal banner that was on show; it must go when the
  // priority banner is requested.
  sdk->ShowBanner();  // back to the priority banner
  EXPECT_TRUE(admob.banners[admob.banners.size() - 2]->destroyed);
  EXPECT_EQ(last().adUnitId, "rel-priority-banner");
}

TEST_F(BannerTest, BottomBannerReplacesALoadedTopBanner) {
  sdk->ShowBanner();
  last().onAdLoaded();
  frames(1);
  sdk->ShowBannerBottom();
  ASSERT_EQ(admob.banners.size(), 2u);
  EXPECT_TRUE(admob.banners[0]->destroyed);
  EXPECT_EQ(last().position, AdPosition::bottom);
}

TEST_F(BannerTest, HideBannerHidesOnlyWhatIsShown) {
  sdk->ShowBanner();
  last().onAdLoaded();
  frames(1);
  sdk->HideBanner();
  EXPECT_EQ(last().hides, 1);
  sdk->ShowBanner();
  // One show, counted after the hide, means that loading by itself made no show call.
  EXPECT_EQ(last().shows, 1);
}

using BannerDebugTest = AdsTest;

// The priority request fails and the normal banner loads, which gives the first line; the bottom
// request then loads the priority banner, which gives the second. The comparison is exact, so the
// failure itself must write nothing.
TEST_F(BannerDebugTest, WritesWhichBannerLoaded) {
  plat::App::setDevelopmentBuild(true);
  startNetworks();
  // Taken after start-up, so the lines written while the networks start are left out.
  const std::size_t mark = plat::Log::count();
  sdk->ShowBanner();
  admob.banners.back()->onAdFailedToLoad({"no fill", 3});
  frames(1);
  admob.banners.back()->onAdLoaded();
  frames(1);
  sdk->ShowBannerBottom();
  admob.banners.back()->onAdLoaded();
  frames(1);
  EXPECT_EQ(logLines(mark),
            (std::vector<Line>{{plat::LogLevel::warning, "Normal Admob banner loaded"},
                               {plat::LogLevel::warning, "priority Admob banner loaded"}}));
}

// The normal banner's identifier is still set, yet it is not used as a substitute. The second call
// and the extra frames would expose a late retry.
TEST_F(BannerTest, EmptyPriorityIdMeansNoBannerAtAll) {
  sdk->commonIds.Priority_bannerAdmobID.clear();
  sdk->ShowBanner();
  sdk->ShowBanner();
  frames(2);
  EXPECT_TRUE(admob.banners.empty());
}

class MrecTest : public AdsTest {
 protected:
  MrecTest() { startNetworks(); }
  plat::ads::ScriptedBannerView& mrec() { return *admob.banners.back(); }
  int applovinShows() { return applovin.mrecs["max-mrec"].shows; }
  int applovinHides() { return applovin.mrecs["max-mrec"].hides; }
};

// Unlike the banner, a second show during loading keeps the pending request, so one view serves
// both calls.
TEST_F(MrecTest, ShowWhileLoadingStartsNoSecondRequestAndShowsOnLoad) {
  sdk->ShowMREC();
  sdk->ShowMREC();
  ASSERT_EQ(admob.banners.size(), 1u);
  EXPECT_EQ(mrec().size, plat::ads::admob::mediumRectangleSize);
  EXPECT_EQ(mrec().position, AdPosition::bottomLeft);
  mrec().onAdLoaded();
  frames(1);
  EXPECT_TRUE(sdk->IsLoadedMrecAdmob());
  EXPECT_EQ(mrec().hides, 0);
  sdk->HideMREC();
  EXPECT_EQ(mrec().hides, 1);
  EXPECT_EQ(applovinHides(), 0) << "only the Admob MREC is hidden";
}

// Applovin's MREC is loaded first, so the Admob failure has something to fall back on.
TEST_F(MrecTest, AdmobFailureFallsBackToALoadedApplovinMrecUnlessHidden) {
  applovin.mrec.onAdLoaded("max-mrec", {});
  frames(1);
  ASSERT_TRUE(sdk->mrecAdstatusLoaded());

  sdk->ShowMREC();
  mrec().onAdFailedToLoad({"no fill", 3});
  frames(1);
  EXPECT_EQ(applovinShows(), 1);
  EXPECT_EQ(admob.banners.size(), 1u) << "no new Admob request while Applovin serves";
  sdk->HideMREC();
  EXPECT_EQ(applovinHides(), 1);

  // The same failure again, now with a hide in between; the show count is a running total and must
  // stay at the 1 from the first round.
  sdk->ShowMREC();
  sdk->HideMREC();
  mrec().onAdFailedToLoad({"no fill", 3});
  frames(1);
  EXPECT_EQ(applovinShows(), 1) << "a pending hide shows nothing";
}

// The first request plus one per failure gives 2, 3 and then 4 views; a higher count would mean a
// failure was answered twice.
TEST_F(MrecTest, AdmobFailureWithoutApplovinRequestsAgainOncePerFailure) {
  sdk->ShowMREC();
  for (std::size_t failures = 1; failures <= 3; ++failures) {
    mrec().onAdFailedToLoad({"no fill", 3});
    frames(1);
    EXPECT_EQ(admob.banners.size(), failures + 1);
  }
}

// One creation belongs to start-up and the second answers the failure; the load callback must
// still be set for the new one to be noticed.
TEST_F(MrecTest, ApplovinMrecFailureCreatesItAgain) {
  applovin.mrec.onAdLoadFailed("max-mrec", {});
  frames(1);
  EXPECT_EQ(applovin.mrecsCreated.size(), 2u);
  EXPECT_TRUE(applovin.mrec.onAdLoaded.isSet());
}

// Applovin's MREC is loaded here, so zero shows proves that an empty Admob identifier rules out
// the fallback as well.
TEST_F(MrecTest, EmptyAdmobMrecIdShowsNoMrec) {
  sdk->commonIds.mrecAdmobID.clear();
  applovin.mrec.onAdLoaded("max-mrec", {});
  frames(1);
  sdk->ShowMREC();
  sdk->ShowMREC();
  frames(1);
  EXPECT_TRUE(admob.banners.empty());
  EXPECT_EQ(applovinShows(), 0);
}

}  // namespace
