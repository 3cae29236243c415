// The reward's words: "+N" flies to the coin counter whenever the balance grows, and a
// rewarded ad closed before its end says that nothing was earned, for a while.
#include "rewards/RewardFeedback.h"

#include "platform/ui/ui_rect.h"
#include "tests/rewards/reward_rig.h"

namespace {

// Adds to the reward rig a layer with the flying text, the coin counter and the notice, all wired
// to one RewardFeedback. The tests change the stored balance or the ad's state, run frames and
// look at what is switched on.
class RewardFeedbackTest : public RewardRig {
 protected:
  RewardFeedbackTest() {
    auto layer = runtime.createObject("layer");
    layer->addBehaviour<plat::UiRect>().fillParent = true;
    auto gain = runtime.createObject("coinGainText", layer.get());
    // Placed right of and below the counter, so that a flight towards it lowers both x and y.
    gain->addBehaviour<plat::UiRect>().place({640, 330}, {300, 80});
    gainText = &gain->addBehaviour<plat::Text>();
    gain->setActive(false);
    counter = runtime.createObject("coinsBar", layer.get());
    counter->addBehaviour<plat::UiRect>().place({130, 50}, {230, 64});
    notice = runtime.createObject("nothingEarnedNotice", layer.get());
    notice->setActive(false);
    feedback = &layer->addBehaviour<RewardFeedback>();
    feedback->gainText = gainText;
    feedback->coinCounter = counter;
    feedback->nothingEarnedNotice = notice;
    // One frame with the balance untouched, so that a test's first change to the store comes after
    // the behaviour has begun running.
    frames(1);
  }
  plat::Vec2 gainCentre() const { return plat::canvasRectOf(gainText->gameObject()).center(); }

  plat::Text* gainText = nullptr;
  plat::Ref<plat::GameObject> counter, notice;
  RewardFeedback* feedback = nullptr;
};

TEST_F(RewardFeedbackTest, AGrowingBalanceSaysWhatItGaveOnItsWayToTheCounter) {
  services.store.setInt("coins", 500);
  frames(1);
  ASSERT_TRUE(gainText->gameObject().activeSelf());
  EXPECT_EQ(gainText->text, "+500");
  const plat::Vec2 start = gainCentre();
  // 0.6 of the flight shows the text under way; the 0.5 added later makes 1.1 flights, just past
  // its end whatever the constant is.
  seconds(RewardFeedback::kFlightSeconds * 0.6);
  const plat::Vec2 onTheWay = gainCentre();
  EXPECT_LT(onTheWay.x, start.x);
  EXPECT_LT(onTheWay.y, start.y) << "up and left, towards the counter";
  seconds(RewardFeedback::kFlightSeconds * 0.5);
  EXPECT_FALSE(gainText->gameObject().activeSelf()) << "gone once there";
  services.store.setInt("coins", 200);
  frames(2);
  EXPECT_FALSE(gainText->gameObject().activeSelf()) << "spending says nothing";
}

TEST_F(RewardFeedbackTest, ARewardedAdClosedBeforeItsEndSaysNothingWasEarned) {
  sdk->LoadRewardedAd();
  auto& ad = loadAsked();
  sdk->ShowRewardedAd();
  frames(1);
  // Closed without onUserEarnedReward before it, which is how an ad given up early looks to the ad
  // manager.
  ad.onAdClosed();
  frames(2);
  EXPECT_TRUE(notice->activeSelf());
  seconds(RewardFeedback::kNoticeSeconds + 0.2);
  EXPECT_FALSE(notice->activeSelf());

  // The notice has gone by now, so the last check speaks for this second ad alone. loadAsked takes
  // the newest rewarded ad, so the load must be asked for first.
  sdk->LoadRewardedAd();
  auto& watched = loadAsked();
  sdk->ShowRewardedAd();
  frames(1);
  watch(watched);
  frames(2);
  EXPECT_FALSE(notice->activeSelf()) << "a watched ad earned its reward";
}

}  // namespace
