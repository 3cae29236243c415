// Every shipped level, driven by the autopilot through the real controls of
// the real scene: it must reach the finish through every checkpoint, with no
// respawn and with at least 15 % of the level's time limit to spare. So must
// the plain level a scene plays for a file it cannot read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "offroad/levelsGameManager.h"
#include "platform/automation/autopilot.h"
#include "scenes/kit/level_check.h"
#include "shell/ProgressKeys.h"
#include "tests/support/game_scenes.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// For a limit of 120 s the autopilot has to arrive within 102 s.
constexpr double kSpareShare = 0.15;

class AutopilotLevelsTest : public ::testing::TestWithParam<int>,
                            protected test_support::GameScenes {
 protected:
  void driveAndExpectTheFinish(int level) {
    services.store.setInt(ProgressKeys::levelnumber, level);
    runtime.openScene(2);
    runtime.frame(kFrameSeconds);
    levelsGameManager* lg = levelsGameManager::instance.get();
    ASSERT_NE(lg, nullptr);
    ASSERT_EQ(lg->activeLevel, level);
    const double limit = lg->currentTime;
    plat::automation::Autopilot* pilot = plat::automation::findAutopilot(runtime);
    ASSERT_NE(pilot, nullptr);
    pilot->setAutopilot(true);

    const std::size_t checkpoints = lg->directionobjectslist.size() - 1;
    double driven = 0.0, fourWheel = 0.0;
    while (!lg->isfinish && lg->istime) {
      runtime.frame(kFrameSeconds);
      driven += kFrameSeconds;
      if (lg->fbyfBool) fourWheel += kFrameSeconds;
    }
    const auto& events = services.client.events;
    const bool respawned =
        std::find(events.begin(), events.end(), "levelscene_respawncar_0") != events.end();
    std::printf(
        "level %d: %.1f s of %.0f s (%.1f s in four-wheel drive), %d of %zu checkpoints%s\n", level,
        driven, limit, fourWheel, lg->directionCount, checkpoints, respawned ? ", respawned" : "");
    EXPECT_TRUE(lg->isfinish) << "stopped " << lg->player->transform().position().x << ", "
                              << lg->player->transform().position().z << " heading for target "
                              << lg->directionCount;
    EXPECT_GT(checkpoints, 0u);
    EXPECT_EQ(lg->directionCount, static_cast<int>(checkpoints)) << "every checkpoint, in order";
    EXPECT_LE(driven, (1.0 - kSpareShare) * limit);
    EXPECT_FALSE(respawned);
  }
};

TEST_P(AutopilotLevelsTest, AutopilotFinishesTheLevelInTimeWithoutARespawn) {
  driveAndExpectTheFinish(GetParam());
}

// The end of the range is excluded, so levels 0 to 9 run as separate tests.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutopilotLevelsTest, ::testing::Range(0, 10));

// Levels read from an empty folder: every one is the plain level, whichever
// start point and route group its number uses.
class PlainLevelTest : public AutopilotLevelsTest {};

TEST_P(PlainLevelTest, AutopilotFinishesThePlainLevelPlayedForAMissingFile) {
  test_support::TempFolder empty;
  kit::LevelFolder folder{empty.path()};
  runtime.services().provide(folder);
  driveAndExpectTheFinish(GetParam());
  runtime.services().withdraw(folder);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, PlainLevelTest, ::testing::Values(0, 9));

}  // namespace
