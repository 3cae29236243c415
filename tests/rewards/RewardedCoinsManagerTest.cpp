/*
 * Checks that a press of the coin button pays 1000 coins for one earned reward and nothing else.
 * addcoinBtn opens the rig's wait dialog and leaves a request standing; the reward event pays it,
 * and closing the ad unearned drops it. Tests either play the ad through the dialog or raise the
 * manager's reward event directly.
 */
#include "rewards/RewardedCoinsManager.h"

#include "platform/store/prefs.h"
#include "tests/rewards/reward_rig.h"

namespace {

class RewardedCoinsManagerTest : public RewardRig {
 protected:
  RewardedCoinsManagerTest() {
    auto object = runtime.createObject("addCoinsButton");
    coins = &object->addBehaviour<RewardedCoinsManager>();
    coins->AdsPanel = dialog;
    coins->coinsChanged.add([this] { ++labelRefreshes; });
    frames(1);
  }

  // A rewarded ad watched to its end through the dialog the button opened.
  void watchThroughDialog() {
    // Needs addcoinBtn called first, since loadAsked takes the newest ad asked for. A failed
    // ASSERT here leaves only this helper, not the test.
    auto& ad = loadAsked();
    seconds(5.0);
    ASSERT_EQ(ad.shows, 1);
    watch(ad);
    frames(2);
  }

  RewardedCoinsManager* coins = nullptr;
  int labelRefreshes = 0;
};

TEST_F(RewardedCoinsManagerTest, OneWatchedAdGrantsExactlyOneThousandCoinsOnce) {
  services.store.setInt("coins", 250);
  coins->addcoinBtn();
  EXPECT_TRUE(dialogObject->activeSelf());
  watchThroughDialog();
  frames(3);
  EXPECT_EQ(services.store.getInt("coins"), 1250);
  EXPECT_EQ(labelRefreshes, 1);
  bool logged = false;
  // The log line is the amount joined directly to the name of the button's object.
  for (const auto& line : plat::Log::linesSince(0)) logged |= line.text == "1000addCoinsButton";
  EXPECT_TRUE(logged);

  sdk->OnRewardAdReward.raise();  // a later reward for another feature
  frames(2);
  EXPECT_EQ(services.store.getInt("coins"), 1250);
}

TEST_F(RewardedCoinsManagerTest, RewardForAnotherFeatureBeforeThePressGrantsNothingLater) {
  sdk->OnRewardAdReward.raise();
  frames(2);
  coins->addcoinBtn();
  frames(2);
  EXPECT_EQ(services.store.getInt("coins"), 0);
  EXPECT_EQ(labelRefreshes, 0);
}

TEST_F(RewardedCoinsManagerTest, AnAdEarnedAfterTheButtonsScreenWasLeftStillPaysOnce) {
  coins->addcoinBtn();
  coins->gameObject().setActive(false);
  sdk->OnRewardAdReward.raise();
  // Checked with no frame in between and the object still off: the payment cannot wait for an
  // update.
  EXPECT_EQ(services.store.getInt("coins"), 1000);
  coins->gameObject().setActive(true);
  frames(2);
  sdk->OnRewardAdReward.raise();
  frames(2);
  EXPECT_EQ(services.store.getInt("coins"), 1000);
}

TEST_F(RewardedCoinsManagerTest, AnAdClosedBeforeItsRewardDropsTheRequest) {
  coins->addcoinBtn();
  auto& ad = loadAsked();
  seconds(5.0);
  ASSERT_EQ(ad.shows, 1);
  ad.onAdClosed();
  frames(2);
  // The close has already ended the request, so this reward finds nothing to pay.
  sdk->OnRewardAdReward.raise();
  frames(2);
  EXPECT_EQ(services.store.getInt("coins"), 0);
  EXPECT_EQ(labelRefreshes, 0);
}

}  // namespace
