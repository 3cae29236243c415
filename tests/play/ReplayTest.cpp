// A best run driven again from its stored inputs is the same run, pose for
// pose to the bit, so the ghost of a run is the run itself.
#include <gtest/gtest.h>

#include <cstring>

#include "offroad/levelsGameManager.h"
#include "platform/automation/autopilot.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/BestRunRecorder.h"
#include "play/GhostCar.h"
#include "shell/ProgressKeys.h"
#include "tests/support/game_scenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Two minutes of frames. A run that never finishes ends its loop here and fails the isfinish check
// instead of hanging the test.
constexpr int kFrameCap = 120 * 60;

class ReplayTest : public ::testing::Test, protected test_support::GameScenes {
 protected:
  // Level 1 with the four-wheel-drive push out of reach: it is not an input of the pedals.
  BestRunRecorder& openLevel() {
    // The level number goes into the store before the scene opens, so that the scene finds it when
    // it starts. The frame after that comes before the instances are looked up.
    services.store.setInt(ProgressKeys::levelnumber, 0);
    runtime.openScene(2);
    runtime.frame(kFrameSeconds);
    levelsGameManager* lg = levelsGameManager::instance.get();
    EXPECT_NE(lg, nullptr);
    if (lg && lg->fbyfToggel) lg->fbyfToggel->setActive(false);
    BestRunRecorder* recorder = BestRunRecorder::instance.get();
    EXPECT_NE(recorder, nullptr);
    return *recorder;
  }
  plat::VehicleController& playerController() {
    return *levelsGameManager::instance->player->getBehaviour<plat::VehicleController>();
  }
  // Level 1 driven to its finish by the autopilot; the run, as driven.
  bestrun::BestRun driveLevelOne() {
    BestRunRecorder& recorder = openLevel();
    plat::automation::findAutopilot(runtime)->setAutopilot(true);
    for (int f = 0; f < kFrameCap && recorder.running(); ++f) runtime.frame(kFrameSeconds);
    // Switched off again so that the autopilot does not drive the next run, which belongs to the
    // replay or to a player who stands still.
    plat::automation::findAutopilot(runtime)->setAutopilot(false);
    EXPECT_TRUE(levelsGameManager::instance->isfinish) << "the autopilot finishes level 1";
    // Returned by value: the caller opens the level again afterwards and still needs this run to
    // compare with.
    return recorder.run();
  }
};

// Compares bytes, not values, so even 0.0 and -0.0 count as different. Position and rotation are
// compared one by one, so padding elsewhere in the struct cannot matter.
bool sameBits(const bestrun::RunPose& a, const bestrun::RunPose& b) {
  return std::memcmp(&a.positionWS, &b.positionWS, sizeof a.positionWS) == 0 &&
         std::memcmp(&a.rotationWS, &b.rotationWS, sizeof a.rotationWS) == 0;
}

TEST_F(ReplayTest, ALevelDrivenFromItsStoredInputsRepeatsEveryPoseBitForBit) {
  const bestrun::BestRun driven = driveLevelOne();
  std::string whyNot;
  // Reads what the game itself saved at the finish, so the replay goes through the stored form and
  // not through the run still in memory.
  const auto stored =
      bestrun::decodeBestRun(plat::Prefs::getString(bestrun::bestRunKey("offroad", 0)), whyNot);
  ASSERT_TRUE(stored) << whyNot;
  EXPECT_EQ(stored->finishMs, driven.finishMs);

  BestRunRecorder& again = openLevel();
  plat::VehicleController& controller = playerController();
  // The source is switched and the whole queue filled before the loop below runs its first frame,
  // so the replay does not start with inputs missing.
  controller.inputSource = plat::InputSource::replay;
  for (const plat::InputInSteps& input : stored->inputs)
    controller.replayInputs.push_back(plat::fromSteps(input));
  for (int f = 0; f < kFrameCap && again.running(); ++f) runtime.frame(kFrameSeconds);
  EXPECT_TRUE(levelsGameManager::instance->isfinish) << "the replay reaches the finish too";
  const bestrun::BestRun& replayed = again.run();
  EXPECT_EQ(replayed.finishMs, driven.finishMs);
  // The sizes must match before the loop indexes both lists. The loop stops at the first pose that
  // differs, as later ones would only carry the same error on.
  ASSERT_EQ(replayed.poses.size(), driven.poses.size());
  for (std::size_t i = 0; i < driven.poses.size(); ++i)
    ASSERT_TRUE(sameBits(replayed.poses[i], driven.poses[i]))
        << "pose " << i << " of " << driven.poses.size() << " is off by "
        << glm::length(replayed.poses[i].positionWS - driven.poses[i].positionWS) << " m";
}

TEST_F(ReplayTest, TheGhostDrivesTheBestRunInStepWithTheNextRunAndPausesWithIt) {
  // Driving the level first leaves the best run that the ghost of the second run follows.
  const bestrun::BestRun driven = driveLevelOne();
  BestRunRecorder& recorder = openLevel();
  plat::GameObject* ghost = GhostCar::instance ? GhostCar::instance->ghost.get() : nullptr;
  ASSERT_NE(ghost, nullptr);
  const auto ghostAtItsPose = [&] {
    // Whole division picks the last stored pose at or before the current step. The ghost stands
    // exactly on it only when the step count is a multiple of kStepsPerPose, which is asserted
    // before this is used.
    const auto pose = static_cast<std::size_t>(recorder.runSteps() / bestrun::kStepsPerPose);
    // Stored poses keep millimetres.
    return glm::length(ghost->transform().position() - driven.poses.at(pose).positionWS) < 1e-3f;
  };
  for (int f = 0; f < 3 * 60; ++f) runtime.frame(kFrameSeconds);
  ASSERT_EQ(recorder.runSteps() % bestrun::kStepsPerPose, 0);
  EXPECT_TRUE(ghost->activeSelf());
  EXPECT_TRUE(ghostAtItsPose());
  EXPECT_GT(glm::length(ghost->transform().position() -
                        levelsGameManager::instance->player->transform().position()),
            5.0f)
      << "the player waits at the start while the ghost drives on";
  // Frames keep running at time scale zero but game time stands still, so the ghost must keep
  // exactly the same position for all 60 of them.
  plat::Time::setTimeScale(0.0);
  const plat::Vec3 held = ghost->transform().position();
  for (int f = 0; f < 60; ++f) runtime.frame(kFrameSeconds);
  EXPECT_EQ(ghost->transform().position(), held);
  // Time runs again before the ghost is switched off, so its disappearance is checked in a running
  // game and not in a paused one.
  plat::Time::setTimeScale(1.0);
  GhostCar::instance->ghostToggleFunc(false);
  runtime.frame(kFrameSeconds);
  EXPECT_FALSE(ghost->activeSelf());
}

}  // namespace
