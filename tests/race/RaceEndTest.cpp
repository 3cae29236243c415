/*
 * Plays races to their end by moving cars onto a finish trigger, then checks panels, stored
 * progress, sent events and rewards. The fixture adds the trigger through the scene's extra hook;
 * raceOn opens a race, waits for the timer and brings the line to the cars, and cross puts a car
 * on it. The first car over decides the result, and the payout comes after a delay, so tests step
 * time with seconds(). Ad rewards are simulated by raising the SDK's event by hand.
 */
#include <algorithm>

#include "RaceFixture.h"
#include "platform/core/log.h"
#include "race/racingfinishtrigger.h"

namespace race_test {
namespace {

constexpr plat::Vec3 kFinishOffset{0.0f, 1.0f, 60.0f};

class RaceEndTest : public RaceTest {
 protected:
  RaceEndTest() {
    // Runs on each opening of the scene, so finish is replaced along with the rest; a pointer kept
    // from before a reopening would be stale.
    extra = [this](plat::Runtime& r) {
      finish = &addTrigger<racingfinishtrigger>("finish", kFinishOffset);
      finish->position = r.createObject("position");
      finish->position->transform().setPosition({3.0f, 0.0f, 70.0f});
      finish->finishfires = r.createObject("finishfires");
      finish->rotatecam = r.createObject("rotatecam");
      finish->rotatecam->setActive(false);
    };
  }
  // Starts `race` and puts the finish line where the cars are.
  void raceOn(int race) {
    openRace(race);
    startRace();
    // The trigger is built near the origin while tracks lie 100 units apart, so it has to follow
    // the start point: from (400, 1, 0) it goes to (400, 2, 60).
    finish->gameObject().transform().setPosition(rm->startPoint->transform().position() +
                                                 kFinishOffset);
    frames(1);
  }
  void cross(const plat::Ref<plat::GameObject>& car) {
    moveTo(car, finish->gameObject().transform().position());
  }
  int coins() const { return services.store.getInt(ProgressKeys::coins); }

  racingfinishtrigger* finish = nullptr;
};

TEST_F(RaceEndTest, PlayerFirstWinsPaysSevenRealSecondsLaterAndUnlocksTheRace) {
  raceOn(4);
  cross(rm->player);
  EXPECT_TRUE(rm->isfinish);
  EXPECT_FALSE(rm->canvas->activeSelf());
  EXPECT_TRUE(finish->rotatecam->activeSelf());
  EXPECT_EQ(finish->finishfires->transform().position(), plat::Vec3(3.0f, 0.0f, 70.0f));
  EXPECT_EQ(sent("racemode_levelfinish0"), 1);
  rm->currentTime = 1.0f;  // the timer would have run out meanwhile
  cross(rm->AI);
  // 6.8 s and then 0.4 s more bracket the seven-second payout: no coins are there before it, and
  // they are in the store at 7.2 s.
  seconds(6.8);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(rm->canvas->activeSelf());
  seconds(0.4);
  EXPECT_EQ(coins(), 2500);
  EXPECT_EQ(rm->levelrewardText->text, "2500");
  EXPECT_EQ(rm->cointextlevels[0]->text, "2500");
  EXPECT_EQ(rm->winplayerCar->picture, "vehicle-0");
  EXPECT_TRUE(rm->levelfinishPanel->activeSelf());
  EXPECT_FALSE(rm->winPanel->activeSelf());
  EXPECT_FALSE(rm->carClaimImg->activeSelf()) << "an even race offers no vehicle";
  EXPECT_EQ(services.store.getInt("racingunlock4"), 1);
  EXPECT_EQ(sent("racemode_levelfail0"), 0);
  EXPECT_FALSE(rm->levelfailedPanel->activeSelf());
}

TEST_F(RaceEndTest, OpponentFirstLosesAndNothingAfterChangesIt) {
  raceOn(0);
  cross(rm->AI);
  EXPECT_TRUE(rm->isfinish);
  EXPECT_TRUE(rm->losepanel->activeSelf());
  cross(rm->player);
  EXPECT_FALSE(finish->rotatecam->activeSelf());
  // Half a second is left and nine are played, so a timer still running would expire and could
  // send a second fail event.
  rm->currentTime = 0.5f;
  seconds(3.0);
  EXPECT_TRUE(rm->levelfailedPanel->activeSelf());
  seconds(6.0);
  EXPECT_EQ(sent("racemode_levelfail0"), 1);
  EXPECT_EQ(sent("racemode_levelfinish0"), 0);
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(services.store.hasKey("racingunlock0"));
}

TEST_F(RaceEndTest, OddRacesOfferTheirGiftVehicleAndTheRewardMakesItTheNextCar) {
  const std::pair<int, int> gifts[] = {{1, 9}, {3, 10}, {5, 12}, {7, 14}, {9, 15}};
  for (const auto& [race, gift] : gifts) {
    SCOPED_TRACE(race);
    services.store.setInt(ProgressKeys::car, 0);
    raceOn(race);
    cross(rm->player);
    seconds(7.2);
    EXPECT_EQ(rm->giftVehicle(), gift);
    EXPECT_TRUE(rm->carClaimImg->activeSelf());
    EXPECT_TRUE(rm->Videoclaimbutton->activeSelf());
    EXPECT_EQ(rm->freecarimg->picture, "vehicle-" + std::to_string(gift));
    // The list is kept across the loop's races, but the gifts differ, so a match can't be left
    // over from an earlier one.
    EXPECT_NE(std::find(picturesDrawn.begin(), picturesDrawn.end(), rm->freecarimg->picture),
              picturesDrawn.end());
    rm->claimBtnFunc();
    EXPECT_FALSE(rm->carClaimImg->activeSelf());
    sdk->OnRewardAdReward.raise();
    EXPECT_EQ(services.store.getInt(ProgressKeys::car), gift);
    EXPECT_EQ(services.store.getInt(ProgressKeys::purchasedKey(gift)), 0);
    EXPECT_EQ(services.store.getInt(ProgressKeys::updatecarslist), 1);
  }
}

TEST_F(RaceEndTest, FreeClaimOwnsTheCarJustDriven) {
  raceOn(3);
  cross(rm->player);
  seconds(7.2);
  // The race ran with car 0, so the changed number shows that the claim leaves the selection as it
  // finds it.
  services.store.setInt(ProgressKeys::car, 1);
  rm->freecarclaimBtnFunc();
  EXPECT_FALSE(rm->carClaimImg->activeSelf());
  EXPECT_EQ(services.store.getInt(ProgressKeys::purchasedKey(1)), 0);
  EXPECT_EQ(services.store.getInt(ProgressKeys::car), 1);
  EXPECT_EQ(sent("Racelevelscene_freecarclaimButton0"), 1);
}

TEST_F(RaceEndTest, DoubleCoinsPayOnceAndNotOnTheGiftRewardAskedForAfterThem) {
  raceOn(0);
  cross(rm->player);
  seconds(7.2);
  ASSERT_EQ(coins(), 500);
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(coins(), 500) << "nothing was asked for";
  rm->twoXcoinfunc();
  EXPECT_TRUE(rm->rewardadswait->gameObject().activeSelf());
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(coins(), 1000);
  EXPECT_FALSE(rm->twoXcoinBtn->getBehaviour<plat::Button>()->interactable());
  EXPECT_FALSE(rm->twoXcoinBtn->getBehaviour<plat::Tween>()->isPlaying());
  // The first reward used up the request, so a repeated event pays nothing.
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(sent("racemode_doublecoinButton0"), 1);

  // Called directly, so the disabled button does not stop the request.
  rm->twoXcoinfunc();  // its dialog left open without a reward...
  rm->claimBtnFunc();  // ...and then the gift's reward arrives
  EXPECT_FALSE(rm->rewardadsShow) << "asking for the gift disarmed the double coins";
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(services.store.getInt(ProgressKeys::updatecarslist), 1) << "the gift was given";
}

TEST_F(RaceEndTest, AGiftListenerLeftFromAnEarlierRaceDoesNotReachItsController) {
  raceOn(1);
  cross(rm->player);
  seconds(7.2);
  rm->claimBtnFunc();
  // Race 1 offers vehicle 9, so a leftover listener would turn this 0 into 9.
  services.store.setInt(ProgressKeys::car, 0);
  rm->restartBtnFunc();
  // Waits for the reopened scene's controller; rm still holds the old pointer, which from here on
  // serves for comparison and must not be followed.
  for (int i = 0; i < 120 && racinggamemanager::instance.get() == rm; ++i) frames(1);
  ASSERT_NE(racinggamemanager::instance.get(), rm);
  sdk->OnRewardAdReward.raise();
  EXPECT_EQ(services.store.getInt(ProgressKeys::car), 0);
}

}  // namespace
}  // namespace race_test
