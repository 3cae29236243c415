/*
 * Checks that the chase camera takes its place behind a turned target, then eases after it when
 * the target jumps. The fixture sets the target before any frame runs, and the camera moves only
 * as the runtime advances.
 */
#include "platform/vehicle/chase_camera.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"

namespace plat::testing {
namespace {

class ChaseCameraTest : public ::testing::Test {
 protected:
  ChaseCameraTest() {
    target.transform().setPositionAndRotation({10, 0, 10}, eulerDegrees(0, 90, 0));
    camera.target = &target;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60.0);
  }
  // Members are built in this order, and the two objects below need the runtime first.
  Runtime runtime;
  GameObject& target = *runtime.createObject("car");
  ChaseCamera& camera = runtime.createObject("camera")->addBehaviour<ChaseCamera>();
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveItsTargetLookingDownByThePitch) {
  camera.offset = {0, 2, 1};
  camera.pitchDeg = 20;
  frames(1);
  const Transform& view = camera.transform();
  // The target faces +x, so behind is -x: 6 m base distance plus 1.
  EXPECT_NEAR(glm::length(view.position() - Vec3(3, 2, 10)), 0.0f, 1e-4f);
  EXPECT_NEAR(view.forward().x, std::cos(glm::radians(20.0f)), 1e-4f);
  EXPECT_NEAR(view.forward().y, -std::sin(glm::radians(20.0f)), 1e-4f);
}

TEST_F(ChaseCameraTest, FollowsSmoothlyAndStandsStillWhilePaused) {
  frames(1);
  target.transform().setPosition({30, 0, 10});
  frames(1);
  const float afterOneFrame = camera.transform().position().x;
  EXPECT_GT(afterOneFrame, 3.0f);
  // Less than half of the way from 3 to 23, so the camera eases and does not snap.
  EXPECT_LT(afterOneFrame, 23.0f - 10.0f);
  runtime.setTimeScale(0.0);
  // With time stopped, thirty frames must not move it at all, hence the exact comparison.
  frames(30);
  EXPECT_EQ(camera.transform().position().x, afterOneFrame);
  runtime.setTimeScale(1.0);
  frames(180);
  EXPECT_NEAR(camera.transform().position().x, 23.0f, 0.01f);
}

}  // namespace
}  // namespace plat::testing
