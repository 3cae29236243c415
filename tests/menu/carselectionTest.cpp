/*
 * Drives the garage through its button handlers in a menu scene built by MenuRig, covering
 * browsing, buying, selecting and unlocking paints by rewarded ads. A test seeds the store, enters
 * the garage in one of the two modes, presses buttons and compares the store, the visible objects,
 * the materials and the analytics events. Prices double as ownership: a price of 0 means the
 * vehicle is owned, and the purchased keys store the same numbers. Loading the menu again builds a
 * new garage, which starts from the store.
 */
#include "menu/carselection.h"

#include "tests/menu/menu_rig.h"

namespace {

// Counts commits and saves, to show that a purchase reaches the save whole.
class CountingStore final : public plat::ProgressStore {
 public:
  int saves = 0;
  std::vector<plat::StoreChanges> commits;

 protected:
  // Keeps a copy of the changes and reports success, so a test can count the commits and look at
  // the keys in one of them.
  bool persist(const plat::StoreChanges& changes) override {
    commits.push_back(changes);
    return true;
  }
  void afterSave() override { ++saves; }
};

class carselectionTest : public MenuRig {
 protected:
  // The rig's constructor has already run some frames, but the menu scene is not loaded until
  // openMenu, so the garage starts with this store.
  carselectionTest() { runtime.services().provide<plat::ProgressStore>(store); }
  // The garage of a menu entered in `mode` through its mode button.
  void enterGarage(int mode) {
    // Reloads the scene, which replaces gm and garage; pointers taken from an earlier visit must
    // not be used afterwards.
    openMenu();
    if (mode == 0)
      gm->offroadModeBtnFunc();
    else
      gm->racingModeBtnFunc();
  }
  // Returns -1 when no vehicle is shown. Each further active vehicle fails the check, and the last
  // one found is returned.
  int shownVehicle() const {
    int shown = -1;
    for (int i = 0; i < vehicleCount; ++i)
      if (garage->cars[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two vehicles shown";
        shown = i;
      }
    return shown;
  }
  CountingStore store;
};

TEST_F(carselectionTest, BrowsingWrapsWithinTheVehiclesOfTheMode) {
  struct Case {
    int mode;
    bool next;
    int from, to;
  };
  // Offroad mode walks vehicles 0 to 11 and racing mode 8 to 11. Next from 11 therefore gives 0 in
  // offroad but 8 in racing, while 7 to 8 shows that offroad does not stop at the racing range.
  const Case cases[] = {{0, true, 11, 0}, {0, false, 0, 11}, {0, true, 7, 8},
                        {1, true, 11, 8}, {1, false, 8, 11}, {1, true, 8, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.from);
    enterGarage(c.mode);
    // Sets the starting point directly; the button press that follows has to bring the shown
    // vehicle in line with the index.
    garage->index = c.from;
    if (c.next)
      garage->nextBtn();
    else
      garage->previousBtn();
    EXPECT_EQ(garage->index, c.to);
    EXPECT_EQ(shownVehicle(), c.to);
    const bool owned = garage->carPrices[c.to] == 0;
    EXPECT_EQ(gm->selectBtn->activeSelf(), owned);
    EXPECT_EQ(gm->buyBtn->activeSelf(), !owned);
    if (!owned) {
      EXPECT_EQ(garage->priceText->text, std::to_string(garage->carPrices[c.to]));
    }
    EXPECT_EQ(garage->zeruColorsImg->activeSelf(), c.mode == 0 && c.to == 0);
  }
}

TEST_F(carselectionTest, PaintPanelsFollowTheHeroVehiclesInOffroadMode) {
  enterGarage(0);
  garage->nextBtn();
  EXPECT_FALSE(garage->zeruColorsImg->activeSelf());
  EXPECT_TRUE(garage->twozeruColorsImg->activeSelf());
  garage->previousBtn();
  EXPECT_TRUE(garage->zeruColorsImg->activeSelf());
  EXPECT_FALSE(garage->twozeruColorsImg->activeSelf());
}

TEST_F(carselectionTest, BuyingWithExactlyThePriceOwnsItAndCommitsThePurchaseWholeWithASave) {
  store.setInt("coins", 3000);
  enterGarage(0);
  garage->nextBtn();
  // Flushes whatever entering the garage and browsing have written, so that the counters below see
  // the purchase alone.
  store.commitFrame();
  store.saves = 0;
  store.commits.clear();
  garage->buybtnFunc();
  // No frame runs after the button, so the purchase has to commit by itself, in one piece.
  ASSERT_EQ(store.commits.size(), 1u);
  EXPECT_EQ(store.saves, 1);
  // Twelve price keys plus coins and updatecarslist make 14.
  EXPECT_EQ(store.commits[0].keys.size(), static_cast<std::size_t>(vehicleCount) + 2)
      << "coins, every price and the list flag";
  EXPECT_EQ(store.getInt("coins"), 0);
  EXPECT_EQ(coinLabel->text, "0");
  EXPECT_EQ(store.getInt("updatecarslist"), 1);
  for (int i = 0; i < vehicleCount; ++i)
    EXPECT_EQ(store.getInt("purchased" + std::to_string(i)), i == 1 ? 0 : garage->carPrices[i]);
  EXPECT_TRUE(gm->selectBtn->activeSelf());
  EXPECT_FALSE(gm->buyBtn->activeSelf());
  EXPECT_EQ(events("carSelection_CarPurchased_1"), 1);

  openMenu();  // the stored prices replace the scene's from now on
  EXPECT_EQ(garage->carPrices[1], 0);
}

TEST_F(carselectionTest, TooFewCoinsShowsTheNoticeAndChangesNothing) {
  // One coin short of the 3000 that vehicle 1 costs.
  store.setInt("coins", 2999);
  enterGarage(0);
  garage->nextBtn();
  garage->buybtnFunc();
  EXPECT_TRUE(gm->buyCoinImgPanel->activeSelf());
  EXPECT_EQ(events("carSelection_NotEnoughCoins_1"), 1);
  EXPECT_EQ(store.getInt("coins"), 2999);
  EXPECT_FALSE(store.hasKey("purchased1"));
  EXPECT_FALSE(store.hasKey("updatecarslist"));
  EXPECT_TRUE(gm->buyBtn->activeSelf());
  seconds(2.1);
  EXPECT_FALSE(gm->buyCoinImgPanel->activeSelf());
}

TEST_F(carselectionTest, SelectStoresTheVehicleAndLoadsTheSceneOfTheMode) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    enterGarage(mode);
    gm->garagePanel->setActive(true);
    garage->nextBtn();
    // Read before selecting, because the scene change that follows removes this garage.
    const int chosen = garage->index;
    garage->selectBtnFunc();
    EXPECT_EQ(store.getInt("car"), chosen);
    EXPECT_FALSE(gm->garagePanel->activeSelf());
    EXPECT_TRUE(gm->loadingScreen->activeSelf());
    frames(10);
    EXPECT_EQ(runtime.activeScene(), mode == 0 ? 2 : 3);
  }
  EXPECT_EQ(events("carSelection_selectbutton_0"), 2);
}

TEST_F(carselectionTest, OnlyThePaintWhoseAdWasWatchedIsUnlocked) {
  enterGarage(0);
  EXPECT_EQ(zeruMaterial->mainTexture, yellow);
  EXPECT_EQ(twoMaterial->mainTexture, red) << "the two-door vehicle starts red";
  garage->redFunc();
  // The failed ad leaves the red request without a reward. The next reward, earned for black, must
  // not unlock red as well.
  closeDialogWithoutAd();
  EXPECT_EQ(zeruMaterial->mainTexture, yellow);
  garage->blackFunc();
  watchRewardedAd();
  EXPECT_FALSE(store.hasKey("buyred")) << "its ad failed";
  EXPECT_EQ(store.getInt("buyblack"), 1);
  EXPECT_EQ(store.getInt("zerucolor"), 2);
  EXPECT_EQ(zeruMaterial->mainTexture, black);
  EXPECT_TRUE(garage->redADImg->activeSelf());
  EXPECT_FALSE(garage->blackAdImg->activeSelf());

  garage->redFunc();
  watchRewardedAd();
  EXPECT_EQ(store.getInt("buyred"), 1);
  EXPECT_FALSE(garage->redADImg->activeSelf());

  garage->yellowFunc();
  EXPECT_EQ(zeruMaterial->mainTexture, yellow);
  openMenu();
  EXPECT_FALSE(garage->redADImg->activeSelf()) << "badges stay hidden on the next visit";
  // Red is already bought, so pressing it must apply the paint without requesting another ad; the
  // count is compared again below.
  const auto dialogsBefore = services.admob.rewardedAds.size();
  garage->redFunc();
  frames(2);
  EXPECT_EQ(zeruMaterial->mainTexture, red);
  EXPECT_EQ(store.getInt("zerucolor"), 1);
  EXPECT_FALSE(dialog->gameObject().activeSelf());
  EXPECT_EQ(services.admob.rewardedAds.size(), dialogsBefore);
}

TEST_F(carselectionTest, TwoDoorPaintsUseTheirOwnKeysAndStoredPaintsApplyAtStart) {
  // Stored before the menu loads, since the paints are applied when the garage starts. For this
  // vehicle 0 is red, 1 yellow and 2 black, unlike zerucolor, where 1 is red.
  store.setInt("twozerucolor", 2);
  store.setInt("twobuyblack", 1);
  enterGarage(0);
  EXPECT_EQ(twoMaterial->mainTexture, black);
  EXPECT_FALSE(garage->twoBlackAdImg->activeSelf());
  EXPECT_TRUE(garage->twoyYellowADImg->activeSelf());
  garage->twoDoorYellowFunc();
  watchRewardedAd();
  EXPECT_EQ(store.getInt("twobuyyellow"), 1);
  EXPECT_EQ(store.getInt("twozerucolor"), 1);
  EXPECT_EQ(twoMaterial->mainTexture, yellow);
  EXPECT_FALSE(store.hasKey("buyred"));
  garage->twoDoorRedFunc();
  EXPECT_EQ(store.getInt("twozerucolor"), 0);
  EXPECT_EQ(twoMaterial->mainTexture, red);
}

TEST_F(carselectionTest, TheLastGarageStaysUsableAfterTheMenuIsGoneAndRewardsNoLongerReachIt) {
  enterGarage(0);
  garage->redFunc();  // a listener left behind without a reward
  closeDialogWithoutAd();
  gm->loadScene(2);
  frames(10);
  ASSERT_EQ(runtime.activeScene(), 2);
  // The instance outlives the menu scene, so prices can still be changed and stored from a level.
  ASSERT_TRUE(carselection::instance);

  carselection::instance->saveinListFunc(5);
  carselection::instance->updatecarpriceListfunc();
  EXPECT_EQ(store.getInt("purchased5"), 0);
  EXPECT_EQ(store.getInt("purchased4"), 7000);
  EXPECT_EQ(carselection::instance->carPrices[5], 0);
  carselection::instance->saveinListFunc(40);  // out of range: the first vehicle, logged
  EXPECT_EQ(store.getInt("purchased0"), 0);

  // The reward event is raised by hand while the red listener from the closed dialog may still be
  // registered.
  sdk->OnRewardAdReward.raise();
  frames(1);
  EXPECT_FALSE(store.hasKey("buyred")) << "the removed garage is not reached";

  openMenu();
  EXPECT_EQ(carselection::instance.get(), garage) << "the next visit registers its own garage";
}

}  // namespace
