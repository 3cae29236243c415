/*
 * Opens the reward dialog and steps it through its five-second countdown, with the ad loaded,
 * refused or abandoned by closing. The ad is asked for on opening, but whether it is ready is
 * looked at only when the countdown ends, and that one check logs a "Rewarded Status:" line.
 * Counting those lines therefore tells how many countdowns reached their end.
 */
#include "rewards/RewardAdWait.h"

#include "tests/rewards/reward_rig.h"

namespace {

using RewardAdWaitTest = RewardRig;

TEST_F(RewardAdWaitTest, CountsDownFromFiveThenShowsTheLoadedAdAndCloses) {
  dialog->ShowAdDialog();
  EXPECT_TRUE(dialogObject->activeSelf());
  EXPECT_EQ(counterText->text, "5");
  auto& ad = loadAsked();
  for (const char* expected : {"4", "3", "2", "1"}) {
    seconds(1.0);
    EXPECT_EQ(counterText->text, expected);
  }
  EXPECT_EQ(ad.shows, 0) << "availability is checked only at the end";
  seconds(1.0);
  EXPECT_EQ(ad.shows, 1);
  EXPECT_FALSE(dialogObject->activeSelf());
  EXPECT_EQ(statusLines("True"), 1);
}

TEST_F(RewardAdWaitTest, NoAdAfterFiveSecondsShowsTheMessageAndCloseButtonUntilClosed) {
  dialog->ShowAdDialog();
  frames(1);
  services.admob.rewardedAds.back()->onAdFailedToLoad({"no fill", 3});
  // 4.9 s and then 0.2 s put the checks on either side of the fifth second: the refusal is known
  // from the start but shown only at the end.
  seconds(4.9);
  EXPECT_FALSE(cross->activeSelf());
  seconds(0.2);
  EXPECT_EQ(statusLines("False"), 1);
  EXPECT_TRUE(cross->activeSelf());
  EXPECT_TRUE(loadFailed->activeSelf());
  seconds(10.0);
  EXPECT_TRUE(dialogObject->activeSelf()) << "no retry, no closing by itself";
  EXPECT_EQ(statusLines("False"), 1);

  dialog->CancelDialog();
  EXPECT_FALSE(dialogObject->activeSelf());
  dialog->ShowAdDialog();
  EXPECT_FALSE(cross->activeSelf()) << "every opening hides the failure again";
  EXPECT_FALSE(loadFailed->activeSelf());
}

TEST_F(RewardAdWaitTest, OpeningWhilePausedRunsTimeAndLeavesItRunningAfterClosing) {
  plat::Time::setTimeScale(0.0);
  dialog->ShowAdDialog();
  EXPECT_EQ(plat::Time::timeScale(), 1.0);
  dialog->CancelDialog();
  EXPECT_EQ(plat::Time::timeScale(), 1.0);
}

TEST_F(RewardAdWaitTest, ClosingEndsTheCountdownSoNoAdIsShownLater) {
  dialog->ShowAdDialog();
  auto& ad = loadAsked();
  seconds(2.0);
  dialog->CancelDialog();
  // Eight seconds after opening, well past the end of a countdown that had kept running.
  seconds(6.0);
  EXPECT_EQ(ad.shows, 0);
  EXPECT_EQ(statusLines("True") + statusLines("False"), 0);
}

TEST_F(RewardAdWaitTest, OpeningTwiceRunsTwoCountdownsEachCheckingAtItsOwnEnd) {
  dialog->ShowAdDialog();
  frames(1);
  services.admob.rewardedAds.back()->onAdFailedToLoad({"no fill", 3});
  // The first countdown ends at about 5 s and the second, begun at 2 s, at about 7 s. The checks
  // at 5.1 s and 7.1 s find one answer, then two.
  seconds(2.0);
  dialog->ShowAdDialog();
  EXPECT_EQ(counterText->text, "5");
  EXPECT_EQ(dialog->runningSequenceCount(), 2u);
  seconds(3.1);
  EXPECT_EQ(statusLines("False"), 1);
  EXPECT_TRUE(cross->activeSelf());
  seconds(2.0);
  EXPECT_EQ(statusLines("False"), 2);
}

}  // namespace
