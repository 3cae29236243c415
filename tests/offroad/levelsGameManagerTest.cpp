/*
 * Opens levels through the fixture with a chosen level, car and time limit, then checks what the
 * level manager builds and how it reacts as the game runs. Tests press its button handlers
 * directly or step frames, and read the outcome from its public fields, the log, the sent events
 * and the stored numbers. Handlers act at once on panels and the time scale, while the countdown,
 * the push force and scene changes need frames to pass. Log checks take a mark beforehand so that
 * earlier lines do not count.
 */
#include "offroad/levelsGameManager.h"

#include <set>

#include "OffroadFixture.h"

namespace offroad_test {
namespace {

using LevelControllerTest = OffroadTest;

TEST_F(LevelControllerTest, FirstRunBuildsTheChosenLevelRouteAndWeather) {
  struct Case {
    int level;
    const char* spawn;
    const char* route;
    bool snow, rain, level10;
  };
  // Levels 2 and 8 snow and levels 7 and 9 rain. Levels 8 and 9 use the second spawn point and the
  // dual route, and level 9 alone turns on level10Things in place of level5Things.
  const Case cases[] = {
      {0, "spawnpoint", "directions", false, false, false},
      {2, "spawnpoint", "directions", true, false, false},
      {7, "spawnpoint", "directions", false, true, false},
      {8, "spawnpoint2", "dualdirections", true, false, false},
      {9, "spawnpoint2", "dualdirections", false, true, true},
  };
  for (const Case& c : cases) {
    // The second argument picks the car, which is checked below as carindex 1.
    openLevel(c.level, 1);
    SCOPED_TRACE(c.level);
    // Goes over the ten level objects, so a level left active beside the chosen one fails too.
    for (int level = 0; level < 10; ++level)
      EXPECT_EQ(levelObject(level).activeSelf(), level == c.level);
    EXPECT_EQ(lg->activeLevel, c.level);
    plat::GameObject* spawn = levelObject(c.level).child(c.spawn);
    ASSERT_NE(spawn, nullptr);
    // Compares by distance, so the car may stand up to half a unit from its spawn point.
    EXPECT_LT(glm::distance(lg->player->transform().position(), spawn->transform().position()),
              0.5f);
    EXPECT_EQ(lg->directionsObject.get(), levelObject(c.level).child(c.route));
    EXPECT_EQ(lg->directionobjectslist.size(), 4u);
    EXPECT_EQ(lg->snowEffects->isPlaying(), c.snow);
    EXPECT_EQ(lg->rainEffects->isPlaying(), c.rain);
    EXPECT_EQ(lg->level10Things->activeSelf(), c.level10);
    EXPECT_EQ(lg->level5Things->activeSelf(), !c.level10);
    EXPECT_EQ(lg->carindex, 1);
    EXPECT_EQ(lg->rccScounds->name(), "All Audio Sources");
    EXPECT_FLOAT_EQ(lg->playerMaxSpeed(),
                    lg->player->getBehaviour<plat::VehicleController>()->maxSpeedKmh());
    auto& camera = *lg->rccCam->getBehaviour<plat::ChaseCamera>();
    EXPECT_EQ(camera.offset, plat::Vec3(0.0f, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(camera.pitchDeg, 20.0f);
  }
}

TEST_F(LevelControllerTest, StoredNumbersOutsideTheListsPlayEntryZeroWithAnError) {
  // Taken before the level opens, because the errors are logged while it is being set up.
  const std::size_t mark = plat::Log::count();
  // Levels run from 0 to 9, so 14 is past the end, and 40 is past the end of the cars. Both fall
  // back to 0 with one error apiece, which gives the two counted below.
  openLevel(14, 40);
  EXPECT_EQ(lg->activeLevel, 0);
  EXPECT_EQ(lg->carindex, 0);
  EXPECT_TRUE(levelObject(0).activeSelf());
  ASSERT_TRUE(lg->player);
  int errors = 0;
  for (const auto& line : plat::Log::linesSince(mark))
    errors += line.level == plat::LogLevel::error;
  EXPECT_EQ(errors, 2);
}

TEST_F(LevelControllerTest, TimerLabelCountsDownInMinutesAndSeconds) {
  // The limit is given in minutes: 2.0 is 120 seconds, and the first countdown step brings it
  // under 120, so the label reads 01:59 and not 02:00.
  openLevel(0, 0, 2.0f);
  EXPECT_EQ(lg->timerText->text, "01:59") << "each frame counts down before it writes";
  // With the countdown stopped, the seconds set below reach the label unchanged; otherwise 10.0
  // would already read 00:09.
  lg->istime = false;
  struct Case {
    float seconds;
    const char* label;
  };
  // Fractions are dropped, so 125.3 is 2 minutes and 5 seconds, but 59.9996 is close enough to a
  // whole second to be carried up to 01:00. The minutes get a zero in front even when they have
  // two digits, hence 010:00 for 600.
  for (const Case& c : {Case{125.3f, "02:05"}, Case{600.0f, "010:00"}, Case{9.5f, "00:09"},
                        Case{10.0f, "00:10"}, Case{59.9996f, "01:00"}}) {
    lg->currentTime = c.seconds;
    frames(1);
    EXPECT_EQ(lg->timerText->text, c.label) << c.seconds;
  }
}

TEST_F(LevelControllerTest, RunningOutOfTimeFailsOnceAndTheFailurePanelComesInRealSeconds) {
  const std::size_t mark = plat::Log::count();
  openLevel(0, 0, 0.05f);  // three seconds
  seconds(3.1);
  EXPECT_EQ(lg->timerText->text, "00:00");
  EXPECT_FALSE(lg->istime);
  EXPECT_TRUE(lg->loseScreen->activeSelf());
  EXPECT_FALSE(lg->rccScounds->activeSelf());
  EXPECT_FALSE(lg->player->getBehaviour<plat::VehicleController>()->controlEnabled())
      << "left to roll, without the parked hold";
  EXPECT_TRUE(sent("levelscene_levelfail0"));
  // Despite its name this handler pauses the game: the time scale goes to 0 while the failure
  // panel is still due.
  lg->resumeBtnFunc();  // the pause does not hold the failure panel back
  ASSERT_EQ(runtime.time().timeScale, 0.0);
  seconds(2.0);
  EXPECT_FALSE(lg->loseScreen->activeSelf());
  EXPECT_TRUE(lg->levelfailedPanel->activeSelf());
  seconds(5.0);
  // Counts over the whole run from the mark, including the extra five seconds, to show that a
  // clock standing at zero does not fail the level again on later frames.
  int zeros = 0, fails = 0;
  for (const auto& line : plat::Log::linesSince(mark)) zeros += line.text == "TIME IS ZERO";
  for (const auto& e : services.client.events) fails += e == "levelscene_levelfail0";
  EXPECT_EQ(zeros, 1);
  EXPECT_EQ(fails, 1);
}

TEST_F(LevelControllerTest, PauseFreezesCountdownAndResumeRestoresPlay) {
  openLevel(3);
  lg->resumeBtnFunc();
  // Read after the pause, so three more seconds of frames must leave exactly this value.
  const float left = lg->currentTime;
  const plat::Vec3 at = lg->player->transform().position();
  seconds(3.0);
  EXPECT_TRUE(lg->resumePanel->activeSelf());
  EXPECT_FLOAT_EQ(lg->currentTime, left);
  EXPECT_EQ(lg->player->transform().position(), at);
  EXPECT_TRUE(sent("levelscene_respawnButton0"));
  lg->resumebackBtnfunc();
  EXPECT_EQ(runtime.time().timeScale, 1.0);
  EXPECT_FALSE(lg->resumePanel->activeSelf());
  EXPECT_TRUE(lg->rccScounds->activeSelf());
  seconds(1.0);
  // One second has passed; the margin of a tenth allows for whole frames not adding up exactly.
  EXPECT_LT(lg->currentTime, left - 0.9f);
  EXPECT_TRUE(sent("levelscene_resumeButton0"));
}

TEST_F(LevelControllerTest, FourWheelDriveCrawlsAndPicksThePushBySpeed) {
  openLevel(0);
  auto& controller = *lg->player->getBehaviour<plat::VehicleController>();
  const float normal = controller.maxSpeedKmh();
  auto& toggle = *lg->fbyfToggel->getBehaviour<plat::Toggle>();
  // The toggle is changed first and the handler called after it, and the driving mode must then
  // match the toggle.
  toggle.setIsOn(true);
  lg->fyfBtnFunc();
  EXPECT_TRUE(lg->fbyfBool);
  // 100 is just the starting value on switching over; the next frame replaces it with a force
  // chosen by speed.
  EXPECT_EQ(lg->newtonForce, 100);
  EXPECT_FLOAT_EQ(controller.maxSpeedKmh(), 4.0f);
  EXPECT_TRUE(lg->fbyfImg->activeSelf());
  EXPECT_FALSE(lg->tbytImg->activeSelf());
  struct Case {
    float speed;
    int force;
  };
  // Slow driving gets the stronger push, 60 at speed 3 against 30 at speed 9. Going back to 3
  // shows that the choice is made again from the current speed and does not stick.
  for (const Case& c : {Case{3.0f, 60}, Case{9.0f, 30}, Case{3.0f, 60}}) {
    body().setVelocity({0.0f, 0.0f, c.speed});
    const std::size_t mark = plat::Log::count();
    frames(1);
    EXPECT_EQ(lg->newtonForce, c.force) << c.speed;
    bool logged = false;
    for (const auto& line : plat::Log::linesSince(mark))
      logged |= line.text == std::to_string(c.force);
    EXPECT_TRUE(logged);
  }
  // Turned on before the mode is switched off, to show that the two are independent.
  lg->AddForceBtnFunc(true);
  toggle.setIsOn(false);
  lg->fyfBtnFunc();
  EXPECT_FALSE(lg->fbyfBool);
  EXPECT_TRUE(lg->force) << "switching mode leaves the push as it is";
  EXPECT_FLOAT_EQ(controller.maxSpeedKmh(), normal);
  EXPECT_TRUE(lg->tbytImg->activeSelf());
}

TEST_F(LevelControllerTest, NextLevelAfterTheLastIsAnEarlierOneAndHomeOpensTheGarage) {
  // After level 9 the next level is picked at random from 0 to 8. Forty runs must give at least
  // four different levels, so a fixed choice fails.
  std::set<int> seen;
  for (int run = 0; run < 40; ++run) {
    openLevel(9);
    lg->nextLevelFunc();
    const int next = services.store.getInt(ProgressKeys::levelnumber);
    EXPECT_GE(next, 0);
    EXPECT_LE(next, 8);
    seen.insert(next);
  }
  EXPECT_GT(seen.size(), 3u);
  openLevel(4);
  lg->nextLevelFunc();
  EXPECT_EQ(services.store.getInt(ProgressKeys::levelnumber), 5);
  EXPECT_TRUE(lg->fakeAdloaingpanel->activeSelf());
  EXPECT_TRUE(lg->loadingScreen->activeSelf());
  // The level number is stored at once, but the scene change needs some frames. The manager is
  // then read through its instance, since the scene has been loaded anew.
  frames(20);
  EXPECT_EQ(runtime.activeScene(), 2);
  EXPECT_EQ(levelsGameManager::instance->activeLevel, 5);

  openLevel(4);
  // Leaves the game paused so that the home button has to restore the time scale itself.
  runtime.setTimeScale(0.0);
  levelsGameManager::instance->homeBtnFunc();
  EXPECT_EQ(runtime.time().timeScale, 1.0);
  EXPECT_EQ(services.store.getInt(ProgressKeys::garageBtn), 1);
  frames(20);
  EXPECT_EQ(runtime.activeScene(), 1);
  EXPECT_TRUE(sent("levelscene_HomeButton0"));
}

TEST_F(LevelControllerTest, MusicCyclesThroughTheTracksAndWraps) {
  openLevel(0);
  // Starting from track 1, three changes give 2, then wrap to 0, then 1, and at every step just
  // the current track plays.
  lg->musicIndex = 1;
  const int expected[] = {2, 0, 1};
  for (int index : expected) {
    lg->changebgMusic();
    EXPECT_EQ(lg->musicIndex, index);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lg->bgMusics[i]->isPlaying(), i == index);
  }
}

}  // namespace
}  // namespace offroad_test
