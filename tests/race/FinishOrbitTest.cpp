/*
 * Runs the orbiting finish camera in a bare one-scene runtime and checks its geometry from
 * outside. The camera starts 12 units behind the target and 4 above it, and headings measured
 * before and after three simulated seconds give the angle it swept. A last stretch at time scale
 * zero checks that it stands still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/runtime.h"
#include "race/FinishOrbit.h"

namespace {

constexpr plat::Vec3 kFinish{10.0f, 2.0f, -5.0f};

float headingDeg(plat::Vec3 v) {
  return glm::degrees(std::atan2(v.x, v.z));
}

// Wraps the difference into -180 to 180, so crossing the atan2 seam does no harm: from 170 to -100
// the raw -270 becomes 90.
float turnedDeg(float fromDeg, float toDeg) {
  return std::remainder(toDeg - fromDeg, 360.0f);
}

TEST(FinishOrbitTest, CirclesTheTargetAtItsDistanceAndHeightLookingAtIt) {
  plat::Runtime runtime;
  runtime.registerScene(3, "race", [](plat::Runtime& r) {
    r.createObject("position")->transform().setPosition(kFinish);
    plat::GameObject& camera = *r.createObject("rotatecam");
    camera.transform().setPosition(kFinish + plat::Vec3{0.0f, 4.0f, -12.0f});
    auto& orbit = camera.addBehaviour<FinishOrbit>();
    orbit.target = plat::GameObject::find("position");
    orbit.degreesPerSecond = 30.0f;
  });
  runtime.openScene(3);
  plat::GameObject& camera = *plat::GameObject::find("rotatecam");
  const auto offset = [&] { return camera.transform().position() - kFinish; };
  const float startHeadingDeg = headingDeg(offset());
  for (int i = 0; i < 60; ++i) runtime.frame(0.05);  // 3 s: a quarter turn

  EXPECT_NEAR(glm::length(plat::Vec2{offset().x, offset().z}), 12.0f, 1e-3f);
  EXPECT_NEAR(offset().y, 4.0f, 1e-3f);
  // A frame turns 1.5 degrees, so a tolerance of 1 notices one missing step; abs leaves the
  // direction of turn open.
  EXPECT_NEAR(std::abs(turnedDeg(startHeadingDeg, headingDeg(offset()))), 90.0f, 1.0f);
  const plat::Vec3 toLookPoint =
      glm::normalize(kFinish + plat::Vec3{0.0f, 1.0f, 0.0f} - camera.transform().position());
  EXPECT_GT(glm::dot(camera.transform().forward(), toLookPoint), 0.9999f);

  const plat::Vec3 beforePause = camera.transform().position();
  plat::Time::setTimeScale(0.0);
  for (int i = 0; i < 20; ++i) runtime.frame(0.05);
  EXPECT_EQ(camera.transform().position(), beforePause) << "a pause holds the camera";
}

}  // namespace
