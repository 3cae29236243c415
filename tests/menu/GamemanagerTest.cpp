/*
 * Opens the menu on a rig and calls the handlers of its buttons directly, then reads the panels,
 * the stored values, the logged events and the opened links. The store keeps its values from one
 * openMenu to the next, so a second opening within a test shows what the menu remembers, and
 * values that the menu reads while it is created must be stored before the call. Rewarded ads are
 * played to their end or closed by the rig, and time moves on only as the test asks for it.
 */
#include "menu/Gamemanager.h"

#include <algorithm>

#include "platform/core/app_services.h"
#include "tests/menu/menu_rig.h"

namespace {

using GamemanagerTest = MenuRig;

TEST_F(GamemanagerTest, FirstRunNameScreenIsMarkedAtOnceAndAnEmptyNameBecomesSam) {
  openMenu();
  EXPECT_TRUE(gm->nameScreen->activeSelf());
  // The mark is stored by the opening itself, before a name is given, so leaving at this point
  // would still use up the only showing.
  EXPECT_EQ(services.store.getInt("namescreen"), 1);
  EXPECT_EQ(gm->mainPlayerNametxt->text, "");

  gm->playerAvatarImgfunc("2");
  EXPECT_EQ(services.store.getInt("playerAvatar"), 2);
  // Each button's name is the text its handler is given, so after "2" exactly the button named "2"
  // may have its outline on.
  for (const auto& button : gm->avatarBtns)
    EXPECT_EQ(button->getBehaviour<plat::Outline>()->enabled(), button->name() == "2");
  // Nothing was typed, so the start button logs the empty name and stores "Sam" in its place. The
  // label on the first panel changes in the same call, without a frame in between.
  gm->nameScreenStartBtnFunc();
  EXPECT_TRUE(logged("empty"));
  EXPECT_EQ(services.store.getString("playerName"), "Sam");
  EXPECT_EQ(gm->mainPlayerNametxt->text, "Sam");
  EXPECT_EQ(gm->playerAvatarImg->picture, "avatar2");
  EXPECT_FALSE(gm->nameScreen->activeSelf());

  openMenu();
  EXPECT_FALSE(gm->nameScreen->activeSelf()) << "shown once per install";
  EXPECT_EQ(gm->mainPlayerNametxt->text, "Sam");
}

TEST_F(GamemanagerTest, TypedNameIsKeptAsTyped) {
  openMenu();
  // The spaces at both ends must survive: the name is not trimmed before it is stored.
  gm->playerNametxt->setText("  Ana ");
  gm->nameScreenStartBtnFunc();
  EXPECT_EQ(services.store.getString("playerName"), "  Ana ");
  EXPECT_FALSE(logged("empty"));
}

TEST_F(GamemanagerTest, OutOfRangeStoredNumbersFallBackWithoutCrashing) {
  // Neither number has something to show: 99 falls back to the first avatar, and mode 7 is neither
  // 0 nor 1, so no vehicle is put on the stage.
  services.store.setInt("playerAvatar", 99);
  services.store.setInt("mode", 7);
  openMenu();
  EXPECT_EQ(gm->playerAvatarImg->picture, "avatar0");
  for (const auto& car : garage->cars) EXPECT_FALSE(car->activeSelf()) << "any other mode: none";
}

TEST_F(GamemanagerTest, StoredModeShowsItsVehicleWhenTheMenuIsCreated) {
  for (int mode : {0, 1}) {
    // The mode is stored before the menu is created and no button is pressed, so the vehicle can
    // come only from the stored value: 0 for mode 0 and 8 for mode 1.
    services.store.setInt("mode", mode);
    openMenu();
    const int shown = mode == 0 ? 0 : 8;
    EXPECT_EQ(garage->index, shown);
    EXPECT_TRUE(garage->cars[shown]->activeSelf());
  }
}

TEST_F(GamemanagerTest, AppOpenIsAskedOncePerRunAndOnlyQuittingInTheMenuResetsIt) {
  openMenu();
  EXPECT_EQ(services.store.getInt("appOpen"), 1) << "set whether or not an ad was ready";
  openMenu();
  EXPECT_EQ(services.store.getInt("appOpen"), 1);
  // Opening the menu again left the mark at 1. Quitting here sets it back to 0, which lets the
  // next run ask again.
  gm->quitFunc();
  EXPECT_EQ(services.store.getInt("appOpen"), 0);
  EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(GamemanagerTest, HomeFromAPlaySceneOpensTheGarageOnce) {
  // The flag is used up by the opening that reads it. The first opening shows the garage and
  // stores 0, so the second one starts on the first panel.
  services.store.setInt("garageBtn", 1);
  openMenu();
  EXPECT_TRUE(gm->garagePanel->activeSelf());
  EXPECT_FALSE(gm->firstPanel->activeSelf());
  EXPECT_EQ(services.store.getInt("garageBtn"), 0);
  openMenu();
  EXPECT_FALSE(gm->garagePanel->activeSelf());
  EXPECT_TRUE(gm->firstPanel->activeSelf());
}

TEST_F(GamemanagerTest, ModeButtonsStoreTheModeAndShowItsPanelVehicleAndPaints) {
  struct Case {
    int mode, vehicle;
    bool offroadPanel, paints;
  };
  const Case cases[] = {{0, 0, true, true}, {1, 8, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    openMenu();
    // The paints and vehicle 3 are first put in the state opposite to the expected one, so the
    // checks below hold only if the mode button really changes them.
    garage->zeruColorsImg->setActive(!c.paints);
    garage->cars[3]->setActive(true);
    const auto loadsBefore = services.admob.interstitials.size();
    if (c.mode == 0)
      gm->offroadModeBtnFunc();
    else
      gm->racingModeBtnFunc();
    EXPECT_EQ(services.store.getInt("mode"), c.mode);
    EXPECT_EQ(gm->offroadLevelselectionPanel->activeSelf(), c.offroadPanel);
    EXPECT_EQ(gm->racingLevelselectionPanel->activeSelf(), !c.offroadPanel);
    EXPECT_FALSE(gm->modeSelection->activeSelf());
    EXPECT_TRUE(gm->selectBtn->activeSelf());
    EXPECT_FALSE(gm->buyBtn->activeSelf());
    EXPECT_EQ(garage->index, c.vehicle);
    EXPECT_EQ(garage->zeruColorsImg->activeSelf(), c.paints);
    for (int i = 0; i < vehicleCount; ++i)
      EXPECT_EQ(garage->cars[i]->activeSelf(), i == c.vehicle) << i;
    EXPECT_GE(services.admob.interstitials.size(), loadsBefore);
  }
}

TEST_F(GamemanagerTest, FinishedLevelsShowPlayedAndOpenTheNextLevel) {
  services.store.setInt("unlock2", 1);
  services.store.setInt("unlock9", 1);
  services.store.setInt("racingunlock0", 1);
  services.store.setInt("adunlock6", 1);
  openMenu();
  EXPECT_EQ(gm->unlocklevelsBtn[2]->getBehaviour<plat::Image>()->picture, "played");
  EXPECT_EQ(gm->unlocklevelsBtn[9]->getBehaviour<plat::Image>()->picture, "played");
  EXPECT_EQ(gm->unlocklevelsBtn[1]->getBehaviour<plat::Image>()->picture, "level");
  // A finished level opens the lock of the next one: unlock2 hides adbtn[3] alone, while level 9
  // is the last and has no next lock. The stored adunlock6 does not count yet, so adbtn[6] still
  // shows here.
  for (int n = 1; n < 10; ++n) EXPECT_EQ(gm->adbtn[n]->activeSelf(), n != 3) << n;
  // The race tracks follow the same rule with their own keys: racingunlock0 opens track 1 and
  // leaves track 2 locked.
  EXPECT_FALSE(gm->racingAdBtn[1]->activeSelf());
  EXPECT_TRUE(gm->racingAdBtn[2]->activeSelf());

  gm->offroadModeBtnFunc();
  EXPECT_FALSE(gm->adbtn[6]->activeSelf()) << "an ad unlock is applied on entering the panel";
}

TEST_F(GamemanagerTest, ChoosingALevelStoresItAndPlaysTheCutSceneOnlyTheFirstTime) {
  openMenu();
  gm->offroadModeBtnFunc();
  // Buttons pass the number the player sees, counted from 1, and the store keeps it counted from
  // 0: "4" is stored as 3. The event keeps the 4.
  gm->levelselectionfunc("4");
  EXPECT_EQ(services.store.getInt("levelnumber"), 3);
  EXPECT_EQ(events("levelselection_levelselectbutton_4"), 1);
  EXPECT_FALSE(gm->offroadLevelselectionPanel->activeSelf());
  // With zerucutscene not stored yet the cut-scene comes before the garage, and the same call
  // stores the mark. The second opening finds it and goes straight to the garage.
  EXPECT_TRUE(gm->zeruCutScene->activeSelf());
  EXPECT_TRUE(gm->skipBtn->activeSelf());
  EXPECT_FALSE(gm->maincam->activeSelf());
  EXPECT_FALSE(gm->garagePanel->activeSelf());
  EXPECT_EQ(services.store.getInt("zerucutscene"), 1);

  openMenu();
  gm->offroadModeBtnFunc();
  gm->levelselectionfunc("1");
  EXPECT_FALSE(gm->zeruCutScene->activeSelf());
  EXPECT_TRUE(gm->garagePanel->activeSelf());
  EXPECT_TRUE(gm->garageOrbitcam->activeSelf());

  openMenu();
  gm->racingModeBtnFunc();
  // Choosing a track leads to the garage in one step, and "7" is stored as 6 under a key of its
  // own, apart from the off-road level.
  gm->racingselectionBtnfunc("7");
  EXPECT_EQ(services.store.getInt("racelevel"), 6);
  EXPECT_TRUE(gm->garagePanel->activeSelf());
  EXPECT_FALSE(gm->racingLevelselectionPanel->activeSelf());
}

TEST_F(GamemanagerTest, ComingSoonLevelsShowTheNoticeForTwoSecondsAndStoreNothing) {
  openMenu();
  gm->offroadModeBtnFunc();
  // There are ten off-road levels, so "11" has none behind it: only the notice opens, and no level
  // number may be written.
  gm->levelselectionfunc("11");
  EXPECT_TRUE(gm->comingsoonpanel->activeSelf());
  EXPECT_TRUE(gm->offroadLevelselectionPanel->activeSelf()) << "the player is not left on nothing";
  EXPECT_EQ(events("levelselection_comingsoon0"), 1);
  EXPECT_FALSE(services.store.hasKey("levelnumber"));
  // The two waits close in on the two seconds: still open at 1.9, closed at 2.1.
  seconds(1.9);
  EXPECT_TRUE(gm->comingsoonpanel->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(gm->comingsoonpanel->activeSelf());

  gm->offroadModeBtnFunc();
  gm->comingsoonbtnfunc();
  EXPECT_TRUE(gm->comingsoonpanel->activeSelf());
  EXPECT_TRUE(gm->offroadLevelselectionPanel->activeSelf()) << "the notice button keeps the panel";
}

TEST_F(GamemanagerTest, ALockOpensOnlyForAWatchedAdAndOnlyThenDoesPlayStartIt) {
  services.store.setInt("levelnumber", 0);
  openMenu();
  gm->offroadModeBtnFunc();
  gm->levelAdBtn("5");
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  // Closing the dialog must also drop the pending lock, otherwise the play button below would
  // start level 4 without an ad having been watched.
  closeDialogWithoutAd();
  gm->playBtnFunc();
  EXPECT_EQ(services.store.getInt("levelnumber"), 0) << "a closed dialog unlocks nothing";
  EXPECT_TRUE(gm->adbtn[4]->activeSelf());

  openMenu();
  gm->offroadModeBtnFunc();
  gm->levelAdBtn("5");
  // The reward opens lock 4, as "5" counts from 1, and stores it under adunlock4. The level itself
  // is stored only by the play button that follows.
  watchRewardedAd();
  EXPECT_FALSE(gm->adbtn[4]->activeSelf());
  EXPECT_EQ(services.store.getInt("adunlock4"), 1);
  gm->playBtnFunc();
  EXPECT_EQ(services.store.getInt("levelnumber"), 4);
  // There was one press in each opening, and both are logged under 0, although the second one left
  // 4 in the store.
  EXPECT_EQ(events("levelselection_levelselectplayButton_0"), 2);
  gm->playBtnFunc();
  EXPECT_EQ(services.store.getInt("levelnumber"), 4) << "kept without a pending lock";
}

TEST_F(GamemanagerTest, ALockWhoseAdFailedIsNotOpenedByTheRewardOfAnotherFeature) {
  openMenu();
  gm->racingModeBtnFunc();
  gm->racinglevelAdBtn("3");
  closeDialogWithoutAd();
  EXPECT_FALSE(gm->racinglevelbtnadbool) << "the failed ad disarmed it";
  // This asks for an ad on behalf of the red paint. Its reward must go to buyred alone and leave
  // track 2 locked, which would fail if the earlier request for "3" were still armed.
  garage->redFunc();
  watchRewardedAd();
  EXPECT_EQ(services.store.getInt("buyred"), 1);
  EXPECT_TRUE(gm->racingAdBtn[2]->activeSelf());
  EXPECT_FALSE(services.store.hasKey("racingadunlock2"));
}

TEST_F(GamemanagerTest, RateUsOpensTheStorePageOnlyForFourOrFiveStars) {
  struct Case {
    const char* stars;
    bool opens;
  };
  for (const Case& c : {Case{"5", true}, Case{"4", true}, Case{"3", false}, Case{"1", false}}) {
    SCOPED_TRACE(c.stars);
    services.openedLinks.clear();
    openMenu();
    gm->ratusbtnFunc();
    EXPECT_TRUE(gm->rateusPanel->activeSelf());
    gm->rateusStarBtn(c.stars);
    // The rating counts from 1 and the stars from 0: "3" lights stars 0 to 2 and leaves 3 and 4
    // dark.
    const int lit = std::stoi(c.stars);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(gm->stars[i]->getBehaviour<plat::Image>()->picture,
                i < lit ? "star_lit" : "star_dark");
    gm->ratBtn();
    EXPECT_FALSE(gm->rateusPanel->activeSelf());
    EXPECT_EQ(services.openedLinks.size(), c.opens ? 1u : 0u);
    // After a low rating the stars that were lit must be dark again. At most three were lit, so
    // looking at the first four covers them.
    if (!c.opens) {
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gm->stars[i]->getBehaviour<plat::Image>()->picture, "star_dark");
    }
  }
}

TEST_F(GamemanagerTest, OnlyHttpsLinksAreOpened) {
  openMenu();
  // The one https link stands last, so the refused ones before it must neither be opened nor stop
  // it from being opened.
  for (const char* link : {"http://example.org", "file:///etc/passwd", "", "https://a.example/p"})
    gm->privacyPolicyButton(link);
  EXPECT_EQ(services.openedLinks, std::vector<std::string>{"https://a.example/p"});
}

TEST_F(GamemanagerTest, CoinNoticeRestartsItsTweenAndClosesAfterTwoSeconds) {
  services.store.setInt("coins", 420);
  openMenu();
  EXPECT_EQ(coinLabel->text, "420");
  auto* tween = gm->buyCoinImg->getBehaviour<plat::Tween>();
  gm->buycoinpanelFunc();
  EXPECT_TRUE(gm->buyCoinImgPanel->activeSelf());
  EXPECT_TRUE(tween->isPlaying());
  seconds(2.1);
  EXPECT_FALSE(gm->buyCoinImgPanel->activeSelf());
}

TEST_F(GamemanagerTest, LoadingBarFollowsProgressUpToNinetyPercentThenTheSceneReplacesTheMenu) {
  openMenu();
  gm->loadScene(2);
  EXPECT_TRUE(gm->loadingScreen->activeSelf());
  std::vector<float> bar;
  // The limit of 30 readings turns a load that never ends into a failed check instead of an
  // endless loop.
  while (runtime.activeScene() != 2 && bar.size() < 30) {
    bar.push_back(gm->loadingbar->value());
    frames(1);
  }
  EXPECT_EQ(runtime.activeScene(), 2);
  ASSERT_GE(bar.size(), 4u);
  // The value is read before each frame, so bar[0] belongs to no load frame and bar[3] to three.
  // The bar is full at 0.9, so a progress of 0.45 shows as 0.45 / 0.9 = 0.5.
  EXPECT_NEAR(bar[3], 0.5f, 0.001f) << "0.45 reported after three of six load frames";
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_FALSE(Gamemanager::instance);
}

}  // namespace
