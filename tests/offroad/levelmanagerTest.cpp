/*
 * Takes the vehicle over the finish and follows what comes after: coins, the unlocked level, the
 * staged vehicle, the timed panels, and then the double-coins and vehicle claims. The finish
 * trigger starts the sequence and the controller carries it on over several seconds, so tests step
 * time before looking at a panel. Claims that need an ad first set a flag on the controller and
 * pay when the reward event is raised.
 */
#include "offroad/levelmanager.h"

#include "menu/carselection.h"

#include "OffroadFixture.h"

namespace offroad_test {
namespace {

// Adds a finish well away from the levels. The turning camera and the fires start off and the
// driving camera on, the reverse of what a finish should leave, so each switch can be seen.
class LevelEndTest : public OffroadTest {
 protected:
  LevelEndTest() {
    extra = [this](plat::Runtime& r) {
      stand = r.createObject("carStand");
      stand->transform().setPositionAndRotation({-50.0f, 1.0f, -50.0f},
                                                plat::eulerDegrees(0.0f, 90.0f, 0.0f));
      camrotate = r.createObject("camrotate");
      camrotate->setActive(false);
      fires = r.createObject("fires");
      fires->setActive(false);
      rccamera = r.createObject("rccamera");
      finish = &addTrigger<levelmanager>("finish", kFinishAt);
      finish->carStand = stand;
      finish->camrotate = camrotate;
      finish->fires = fires;
      finish->rccamera = rccamera;
    };
  }
  void reachFinish() { moveVehicleTo(kFinishAt); }
  int coins() { return services.store.getInt(ProgressKeys::coins); }

  static constexpr plat::Vec3 kFinishAt{-100.0f, 1.0f, -100.0f};
  plat::Ref<plat::GameObject> stand, camrotate, fires, rccamera;
  levelmanager* finish = nullptr;
};

TEST_F(LevelEndTest, FinishPaysTheLadderMarksTheLevelAndOffersTheVehicleOnOddLevels) {
  struct Case {
    int level, coinsAdded, rewardShown;
    bool offer;
  };
  // The amount paid and the amount shown differ: level 3 adds 1000 coins, while the win screen
  // shows the table's 500 * (3 + 1) = 2000. Only the odd levels bring an offer.
  const Case cases[] = {{0, 500, 500, false},
                        {3, 1000, 2000, true},
                        {4, 1500, 2500, false},
                        {5, 1500, 3000, true},
                        {9, 2000, 5000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Reset for each case, as coins from the last finish remain in the store.
    services.store.setInt(ProgressKeys::coins, 40);
    openLevel(c.level);
    reachFinish();
    EXPECT_EQ(coins(), 40 + c.coinsAdded);
    EXPECT_EQ(lg->cointextlevels[1]->text, std::to_string(40 + c.coinsAdded));
    EXPECT_EQ(services.store.getInt(ProgressKeys::unlockKey(c.level)), 1);
    EXPECT_EQ(lg->carClaimImg->activeSelf(), c.offer);
    if (c.offer) {
      EXPECT_EQ(lg->claimCarImg->picture, "car" + std::to_string(c.level));
      EXPECT_EQ(picturesDrawn.back(), lg->claimCarImg->picture) << "drawn when shown";
    }
    EXPECT_LT(glm::distance(lg->player->transform().position(), stand->transform().position()),
              0.5f);
    EXPECT_FALSE(lg->gamePlayUI->activeSelf());
    EXPECT_FALSE(lg->player->child("arrow")->activeSelf());
    EXPECT_FALSE(lg->player->getBehaviour<plat::VehicleController>()->controlEnabled());
    EXPECT_TRUE(camrotate->activeSelf() && fires->activeSelf() && !rccamera->activeSelf());
    EXPECT_TRUE(lg->fadePanel->activeSelf());
    // Brackets the timing: the win screen is still hidden at 4.9 s and shown at 5.1 s, and by 7.1
    // s the finish panel has replaced it.
    seconds(4.9);
    EXPECT_FALSE(lg->winScreen->activeSelf());
    EXPECT_FALSE(lg->fadePanel->activeSelf()) << "the fade lasts 2 s";
    seconds(0.2);
    EXPECT_TRUE(lg->winScreen->activeSelf());
    EXPECT_EQ(lg->levelRewardTXt->text, std::to_string(c.rewardShown));
    seconds(2.0);
    EXPECT_FALSE(lg->winScreen->activeSelf());
    EXPECT_TRUE(lg->levelfinishPanel->activeSelf());
    EXPECT_TRUE(lg->isfinish);
    EXPECT_FALSE(lg->istime) << "the countdown stopped";
  }
  EXPECT_TRUE(sent("levelscene_levelfinish0"));
}

TEST_F(LevelEndTest, FinishFiresOnceForThePlayerOnlyEvenAfterTheTimeRanOut) {
  // 0.02 minutes is 1.2 s, so the three frames below fall within the limit and the 2 s wait runs
  // past it.
  openLevel(1, 0, 0.02f);
  plat::GameObject& stranger = *runtime.createObject("stranger");
  stranger.addBehaviour<plat::Collider>(plat::BoxShape{plat::Vec3{0.5f}});
  // Has a collider and a body at the finish like the vehicle, so only the missing player tag can
  // keep it from counting.
  stranger.addBehaviour<plat::RigidBody>().setKinematic(true);
  stranger.transform().setPosition(kFinishAt);
  frames(3);
  EXPECT_EQ(coins(), 0) << "an untagged body does nothing";
  seconds(2.0);
  ASSERT_TRUE(lg->loseScreen->activeSelf());
  reachFinish();
  EXPECT_EQ(coins(), 1000);
  // Takes the vehicle off its stand and lets frames pass before the return, so that the finish
  // sees a separate second entry.
  lg->player->transform().setPosition({0.0f, 1.0f, 30.0f});
  frames(3);
  reachFinish();
  EXPECT_EQ(coins(), 1000) << "a second entry pays nothing";
  // Longer than the roughly 7 s from the finish to its panel, which has to appear although the
  // lose screen came first.
  seconds(7.5);
  EXPECT_TRUE(lg->levelfinishPanel->activeSelf());
}

TEST_F(LevelEndTest, DoubleCoinsPayTheTableRewardOnceAfterAnAskedForReward) {
  openLevel(5);
  reachFinish();
  seconds(8.0);
  const int before = coins();
  // An ad reward can be raised when nothing was asked for; the controller must then pay nothing.
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(coins(), before) << "no reward was asked for";
  lg->twoXcoinfunc();
  EXPECT_TRUE(lg->rewardadsShow);
  EXPECT_TRUE(lg->rewardadswait->gameObject().activeSelf());
  sdk->OnRewardAdReward.raise();
  // Level 5 has 500 * 6 = 3000 in the table, and that is what is added, not the 1500 paid at the
  // finish.
  EXPECT_EQ(coins(), before + 3000);
  EXPECT_FALSE(lg->rewardadsShow);
  EXPECT_FALSE(lg->twoXcoinBtn->getBehaviour<plat::Button>()->interactable());
  EXPECT_FALSE(lg->twoXcoinBtn->getBehaviour<plat::Tween>()->isPlaying());
  EXPECT_FALSE(lg->videoImg->getBehaviour<plat::Tween>()->isPlaying());
  // The request flag went down with the first reward, so a repeated event finds nothing to pay.
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(coins(), before + 3000);
  EXPECT_TRUE(sent("levelscene_coinsDouble0"));
}

TEST_F(LevelEndTest, VehicleClaimsSelectItAndTheAdClaimAlsoMarksItOwned) {
  openLevel(3);
  reachFinish();
  lg->freecarclaimBtnFunc();
  EXPECT_EQ(services.store.getInt(ProgressKeys::car), 3);
  EXPECT_FALSE(lg->carClaimImg->activeSelf());
  EXPECT_FALSE(services.store.hasKey(ProgressKeys::purchasedKey(3)))
      << "not owned by a plain claim";

  // Back to vehicle 0, so that finding 3 afterwards is the work of the ad claim and not left over
  // from the plain one.
  services.store.setInt(ProgressKeys::car, 0);
  services.store.setInt(ProgressKeys::updatecarslist, 1);
  // A stored price of 0 means owned. The claim writes prices for the other vehicles too, and must
  // not put one back on a vehicle already bought.
  services.store.setInt(ProgressKeys::purchasedKey(2), 0);  // bought earlier
  lg->claimBtnFunc();
  // The claim waits on its own flag, separate from the one for double coins, until the reward
  // event comes.
  EXPECT_TRUE(lg->freeCarbool);
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(services.store.getInt(ProgressKeys::purchasedKey(3)), 0);
  EXPECT_EQ(services.store.getInt(ProgressKeys::purchasedKey(2)), 0) << "earlier purchases stay";
  EXPECT_GT(services.store.getInt(ProgressKeys::purchasedKey(4)), 0);
  EXPECT_EQ(services.store.getInt(ProgressKeys::car), 3);
  EXPECT_EQ(services.store.getInt(ProgressKeys::updatecarslist), 1);
  EXPECT_TRUE(sent("levelscene_ADcarclaimButton0"));
  EXPECT_TRUE(sent("levelscene_freecarclaimButton0"));
}

TEST_F(LevelEndTest, AdClaimGoesThroughTheGarageOfTheLastMenuVisitWhenThereIsOne) {
  openLevel(7);
  auto& garage = runtime.createObject("garage")->addBehaviour<carselection>();
  // Eight prices, indexes 0 to 7, with the level's vehicle 7 last. The claim sets that price to 0
  // and saves the list, which is why no key for vehicle 8 may appear.
  garage.carPrices = {0, 500, 600, 700, 800, 900, 1000, 1100};
  carselection::instance = std::static_pointer_cast<carselection>(garage.shared());
  reachFinish();
  lg->claimBtnFunc();
  sdk->OnRewardAdReward.raise();
  // The instance is static and would otherwise carry this garage over into later tests, where a
  // claim would take the garage's path.
  carselection::instance.reset();
  EXPECT_EQ(garage.carPrices[7], 0);
  EXPECT_EQ(garage.carPrices[6], 1000);
  EXPECT_EQ(services.store.getInt(ProgressKeys::purchasedKey(7)), 0);
  EXPECT_EQ(services.store.getInt(ProgressKeys::purchasedKey(6)), 1000);
  EXPECT_FALSE(services.store.hasKey(ProgressKeys::purchasedKey(8))) << "the garage's list, whole";
  EXPECT_EQ(services.store.getInt(ProgressKeys::car), 7);
}

}  // namespace
}  // namespace offroad_test
