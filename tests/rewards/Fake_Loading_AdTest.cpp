#include <gtest/gtest.h>

#include <vector>

#include "rewards/Fake_Loading_Ad.h"
#include "tests/ads/AdsFixture.h"

namespace {

class FakeLoadingAdTest : public AdsTest {
 protected:
  FakeLoadingAdTest() {
    startNetworks();
    VelnorSDKProbe::interLoaded(*sdk, true) = true;
    runtime.registerScene(2, "play", [this](plat::Runtime& r) {
      panel = r.createObject("fakeAdloaingpanel");
      bar = &r.createObject("fill", panel.get())->addBehaviour<plat::Image>();
      ad = &panel->addBehaviour<Fake_Loading_Ad>();
      ad->fillImage = bar;
      panel->setActive(false);
    });
    runtime.registerScene(1, "other", [](plat::Runtime&) {});
    runtime.openScene(2);
  }
  // Opens the panel; the MREC it asks for loads, so that its hiding can be seen.
  void openPanel() {
    panel->setActive(true);
    ASSERT_NE(mrec(), nullptr) << "the MREC is asked for when the panel opens";
    mrec()->onAdLoaded();
  }
  int interstitialShows() { return lastInterstitial("rel-priority-inter").shows; }
  plat::ads::ScriptedBannerView* mrec() {
    for (const auto& view : admob.banners)
      if (view->size == plat::ads::admob::mediumRectangleSize) return view.get();
    return nullptr;
  }
  // Frames until the interstitial is asked for; the fill amounts drawn meanwhile.
  int framesUntilInterstitial(std::vector<float>& fills, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      fills.push_back(bar->fillAmount());
      frames(1);
      if (interstitialShows() > 0) return frame;
    }
    return -1;
  }

  plat::Ref<plat::GameObject> panel;
  plat::Ref<plat::Image> bar;
  Fake_Loading_Ad* ad = nullptr;
};

TEST_F(FakeLoadingAdTest, FillsForTwoSecondsThenAsksForAnInterstitialAndClosesAfterAFifth) {
  openPanel();
  EXPECT_EQ(bar->fillAmount(), 0.0f);
  std::vector<float> fills;
  // 1/60 s frames: the first frame whose added frame time reaches 2 s is the 120th or 121st.
  const int frame = framesUntilInterstitial(fills);
  EXPECT_GE(frame, 119);
  EXPECT_LE(frame, 122);
  EXPECT_LT(fills.back(), 1.0f) << "the bar never shows full";
  EXPECT_GT(fills.back(), 0.95f);
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  frames(11);
  EXPECT_TRUE(panel->activeSelf()) << "still open just before 0.2 s";
  frames(2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(mrec()->hides, 1) << "closing hides the MREC";
  EXPECT_EQ(interstitialShows(), 1);
}

TEST_F(FakeLoadingAdTest, ShortLoadingTimesFillAgainstTheEpsilonFloor) {
  struct Case {
    float loadingTime;
    int expectedFrame;  // frames after opening at which the interstitial is asked for
  };
  // 0 asks at the first step; 0.005 still takes one frame, filling against 0.01.
  for (const Case& c : {Case{0.0f, 0}, Case{0.005f, 1}}) {
    lastInterstitial("rel-priority-inter").shows = 0;
    ad->setLoadingTime(c.loadingTime);
    panel->setActive(true);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    std::vector<float> fills;
    const int frame = interstitialShows() > 0 ? 0 : framesUntilInterstitial(fills, 10);
    EXPECT_EQ(frame, c.expectedFrame) << "loading time " << c.loadingTime;
    frames(20);
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(FakeLoadingAdTest, FrozenTimeHoldsTheBarAndAsksForNothing) {
  panel->setActive(true);
  frames(30);
  float fill = 0.0f;
  runtime.setTimeScale(0.0);
  frames(1);  // draws the step counted before the freeze
  fill = bar->fillAmount();
  frames(300);
  EXPECT_EQ(bar->fillAmount(), fill);
  EXPECT_EQ(interstitialShows(), 0);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(FakeLoadingAdTest, LeavingTheSceneBeforeTheBarIsFullShowsNoInterstitialAndHidesTheMrec) {
  openPanel();
  frames(30);
  runtime.loadScene(1);
  frames(200);
  EXPECT_EQ(runtime.activeScene(), 1);
  EXPECT_EQ(interstitialShows(), 0);
  EXPECT_EQ(mrec()->hides, 1);
}

}  // namespace
