/*
 * Plays races through the race controller on a scripted runtime, checking its fields, the stored
 * progress, the clips played and the events sent. The fixture's openRace stores the race and car
 * and opens the scene, which begins with the versus screen at time scale 0. Running on with
 * seconds leads into the countdown, and startRace carries it through to the moving race. Tests
 * that need the timer or the rival driving therefore call startRace first, while those for the
 * buttons act straight after openRace.
 */
#include "race/racinggamemanager.h"

#include "RaceFixture.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"

namespace race_test {
namespace {

using RaceControllerTest = RaceTest;

TEST_F(RaceControllerTest, FirstRunActivatesTheStoredTrackAndSpawnsTheCarAtItsStart) {
  // Stored before the race opens, because the label is checked right after opening with no later
  // refresh.
  services.store.setString(ProgressKeys::playerName, "Kim");
  openRace(6, 1);
  for (int race = 0; race < 10; ++race) EXPECT_EQ(track(race).activeSelf(), race == 6);
  EXPECT_EQ(rm->activeLevel, 6);
  EXPECT_EQ(rm->carindex, 1);
  EXPECT_EQ(rm->startPoint.get(), track(6).child("spawnpoint"));
  EXPECT_EQ(rm->enemyposition.get(), track(6).child("enemyPosition"));
  ASSERT_TRUE(rm->player);
  // The fixture's start for race 6 lies at x 600. Half a metre of tolerance leaves room for the
  // car's body to settle.
  EXPECT_LT(glm::distance(rm->player->transform().position(), plat::Vec3(600.0f, 1.0f, 0.0f)),
            0.5f);
  EXPECT_EQ(rm->playertext->text, "Kim");
  EXPECT_EQ(rm->playercarImg->picture, "vehicle-1");
  EXPECT_EQ(picturesDrawn, std::vector<std::string>{"vehicle-1"}) << "only the one shown";
  EXPECT_EQ(rm->cointextlevels[1]->text, "0");
}

TEST_F(RaceControllerTest, StoredNumbersOutsideTheListsRaceEntryZeroWithAnError) {
  // Marks the log's length, so that only errors written while this race opens are counted.
  const std::size_t mark = plat::Log::count();
  openRace(12, -3);
  EXPECT_EQ(rm->activeLevel, 0);
  EXPECT_EQ(rm->carindex, 0);
  EXPECT_TRUE(track(0).activeSelf());
  ASSERT_TRUE(rm->player);
  int errors = 0;
  for (const auto& line : plat::Log::linesSince(mark))
    errors += line.level == plat::LogLevel::error;
  // One error for each bad number: race 12 is past the ten tracks, and car -3 is below zero.
  EXPECT_EQ(errors, 2);
}

TEST_F(RaceControllerTest, VersusShufflesThirtyNamesSpawnsTheLastAndCountsDownToTheRace) {
  openRace(2);
  EXPECT_DOUBLE_EQ(plat::Time::timeScale(), 0.0);
  // Stops just short of the 2 seconds the versus screen waits. The scene stands at time scale 0,
  // so the wait has to run on real time.
  seconds(1.9);
  EXPECT_DOUBLE_EQ(plat::Time::timeScale(), 0.0);
  EXPECT_EQ(audio.count("click"), 0) << "the shuffle starts after 2 real seconds";
  // Thirty steps of three frames are 90 frames, or 1.5 s, so the shuffle ends about 3.5 s after
  // opening; 1.9 + 1.7 = 3.6 s lies just past that.
  seconds(1.7);  // each 0.035 s wait takes three frames
  EXPECT_EQ(audio.count("click"), racinggamemanager::kShuffleSteps);
  ASSERT_TRUE(rm->AI);
  const int picked = rm->opponent();
  EXPECT_EQ(rm->enemyText->text, "Rival" + std::to_string(picked));
  EXPECT_EQ(rm->enemyCarImg->picture, "enemy" + std::to_string(picked));
  EXPECT_EQ(picturesDrawn.back(), rm->enemyCarImg->picture);
  // The rivals follow the first eight entries of the vehicle list, so pick 3 is entry 11.
  EXPECT_EQ(rm->AI->name(), plat::fallbackVehicles().at(8 + static_cast<std::size_t>(picked)).name);
  EXPECT_LT(glm::distance(rm->AI->transform().position(), plat::Vec3(205.0f, 1.0f, 0.0f)), 0.5f);
  // High drag holds the rival at its place until the start, when it falls to 0.01.
  EXPECT_FLOAT_EQ(body(rm->AI).drag, 5.0f);
  EXPECT_DOUBLE_EQ(plat::Time::timeScale(), 0.0);

  // Now 6.6 s after opening: the versus screen has given way to the countdown and time runs again,
  // but the rival's driver stays off until the race starts.
  seconds(3.0);
  EXPECT_DOUBLE_EQ(plat::Time::timeScale(), 1.0);
  EXPECT_TRUE(rm->countCam[2]->activeSelf());
  EXPECT_FALSE(rm->vsScreen->activeSelf());
  EXPECT_TRUE(rm->CountDownscreen->activeSelf());
  EXPECT_FALSE(rm->istime);
  EXPECT_FALSE(rm->AI->getBehaviour<plat::ComputerDriver>()->enabled());
  startRace();
  EXPECT_FALSE(rm->CountDownscreen->activeSelf());
  EXPECT_FALSE(rm->countCam[2]->activeSelf());
  EXPECT_FLOAT_EQ(body(rm->AI).drag, 0.01f);
  EXPECT_TRUE(rm->AI->getBehaviour<plat::ComputerDriver>()->enabled());
  ASSERT_TRUE(rm->rccScounds);
  EXPECT_EQ(rm->rccScounds->name(), "All Audio Sources");
  std::vector<std::string> voices;
  // A find from the end limited to position 0 tests for a prefix, so the shuffle's clicks and
  // other clips are left out.
  for (const auto& clip : audio.clips)
    if (clip.rfind("count", 0) == 0 || clip == "go") voices.push_back(clip);
  // Comparing the whole list checks the order and also that each voice sounds once.
  EXPECT_EQ(voices, (std::vector<std::string>{"count3", "count2", "count1", "go"}));
}

TEST_F(RaceControllerTest, APauseDuringTheCountdownHoldsItUntilResume) {
  openRace(0);
  seconds(7.0);  // versus over, countdown started
  ASSERT_TRUE(rm->CountDownscreen->activeSelf());
  rm->pauseBtnFunc();
  EXPECT_TRUE(rm->pausePanel->activeSelf());
  EXPECT_DOUBLE_EQ(plat::Time::timeScale(), 0.0);
  // Ten seconds of frames would outlast the rest of the countdown if it ran on real time; at time
  // scale 0 it must not advance.
  seconds(10.0);
  EXPECT_FALSE(rm->istime);
  EXPECT_EQ(audio.count("go"), 0);
  rm->resumebackBtnfunc();
  EXPECT_FALSE(rm->pausePanel->activeSelf());
  startRace();
  EXPECT_EQ(audio.count("go"), 1);
  EXPECT_EQ(sent("racemode_pauseButton0"), 1);
  EXPECT_EQ(sent("racemode_resumeButton0"), 1);
}

TEST_F(RaceControllerTest, TimerReadsMinutesAndSecondsAndLosesOnceAtZero) {
  // The third argument is the race's length in minutes: 2.5 is 150 s, shown as 02:30.
  openRace(0, 0, 2.5f);
  EXPECT_EQ(rm->timerText->text, "02:30");
  startRace();
  struct Case {
    float seconds;
    const char* label;
  };
  // The .4 keeps the one frame that runs before each check from crossing a whole second. 165.4 s
  // is 2.76 minutes and must still read 02, so minutes are cut off, not rounded; 9.4 and 10.4 sit
  // either side of the padded zero.
  for (const Case& c : {Case{125.4f, "02:05"}, Case{165.4f, "02:45"}, Case{9.4f, "00:09"},
                        Case{10.4f, "00:10"}, Case{8.4f, "00:08"}}) {
    rm->currentTime = c.seconds;
    frames(1);
    EXPECT_EQ(rm->timerText->text, c.label) << c.seconds;
  }
  const std::size_t mark = plat::Log::count();
  // Three frames' worth of time. The rest of the second runs on past zero, where a second loss
  // would add another log line and event.
  rm->currentTime = 0.05f;
  seconds(1.0);
  EXPECT_EQ(rm->timerText->text, "00:00");
  EXPECT_FALSE(rm->istime);
  EXPECT_TRUE(rm->losepanel->activeSelf());
  seconds(2.5);
  EXPECT_TRUE(rm->levelfailedPanel->activeSelf());
  int zero = 0;
  for (const auto& line : plat::Log::linesSince(mark)) zero += line.text == "TIME IS ZERO";
  EXPECT_EQ(zero, 1);
  EXPECT_EQ(sent("racemode_levelfail0"), 1);
}

TEST_F(RaceControllerTest, NextRaceFollowsOnAndAfterTheLastIsAnyButTheLast) {
  openRace(4);
  rm->nextLevelFunc();
  EXPECT_EQ(services.store.getInt(ProgressKeys::racelevel), 5);
  EXPECT_TRUE(rm->fakeAdloaingpanel->activeSelf());
  EXPECT_TRUE(rm->loadingScreen->activeSelf());
  std::vector<bool> seen(10, false);
  for (int i = 0; i < 200; ++i) {
    // Set back to the last of the ten races on each round, so that each call takes the branch that
    // picks at random.
    rm->activeLevel = 9;
    rm->nextLevelFunc();
    const int next = services.store.getInt(ProgressKeys::racelevel);
    ASSERT_GE(next, 0);
    ASSERT_LE(next, 8);
    seen[static_cast<std::size_t>(next)] = true;
  }
  // With an even pick, the chance that 200 draws miss one of the nine races is below one in a
  // billion.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 9) << "every race 0 to 8 comes up";
}

TEST_F(RaceControllerTest, HomeAsksForTheGarageAndLoadsTheMenu) {
  openRace(0);
  rm->homeBtnFunc();
  EXPECT_EQ(services.store.getInt(ProgressKeys::garageBtn), 1);
  // Loading takes some frames. The limit of 120 makes a load that never finishes fail the check
  // below instead of hanging the test.
  for (int i = 0; i < 120 && runtime.activeScene() != 1; ++i) frames(1);
  EXPECT_EQ(runtime.activeScene(), 1);
  EXPECT_EQ(sent("racemode_homeButton0"), 1);
}

TEST_F(RaceControllerTest, MusicButtonCyclesThroughTheTracks) {
  openRace(0);
  rm->changebgMusic();
  EXPECT_EQ(rm->musicIndex, 1);
  EXPECT_TRUE(rm->bgMusics[1]->isPlaying());
  // From track 1 these two presses go to 2 and then wrap to 0, which must also stop track 2.
  rm->changebgMusic();
  rm->changebgMusic();
  EXPECT_EQ(rm->musicIndex, 0);
  EXPECT_TRUE(rm->bgMusics[0]->isPlaying());
  EXPECT_FALSE(rm->bgMusics[2]->isPlaying());
}

}  // namespace
}  // namespace race_test
