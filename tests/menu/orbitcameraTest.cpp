/*
 * Feeds pointer presses, moves and releases through the UI system and reads the pose the camera
 * takes on the following frame. The fixture puts the target away from the origin, so a pose
 * measured from the wrong point would show.
 */
#include "menu/orbitcamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/runtime.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr plat::Vec2 screenPx{1000.0f, 500.0f};

class orbitcameraTest : public ::testing::Test {
 protected:
  orbitcameraTest() {
    plat::Screen::setSizePx(screenPx);
    ui.setWindowSize(screenPx);
    auto camObject = runtime.createObject("cam");
    camObject->transform().setPosition({5.0f, 5.0f, 5.0f});
    auto targetObject = runtime.createObject("target");
    targetObject->transform().setPosition({2.0f, 0.0f, -1.0f});
    auto& orbit = runtime.createObject("orbitcamera")->addBehaviour<orbitcamera>();
    orbit.cam = &camObject->addBehaviour<plat::Camera>();
    orbit.target = targetObject;
    camera = &camObject->transform();
    // Lets the behaviour start before any pointer event arrives.
    runtime.frame(1.0 / 60);
  }
  void frame() { runtime.frame(1.0 / 60); }
  // Angle around the vertical axis: 0 looks along +z and 90 along +x.
  float headingDeg() const {
    const plat::Vec3 f = camera->forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  }

  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  plat::Transform* camera = nullptr;
};

TEST_F(orbitcameraTest, APressWithoutMovementPutsTheCameraBehindAndAboveTheTarget) {
  frame();
  EXPECT_FLOAT_EQ(camera->position().x, 5.0f) << "no press, no move";
  ui.pointerPress({300.0f, 200.0f});
  frame();
  EXPECT_NEAR(headingDeg(), 0.0f, 1e-3f);
  EXPECT_NEAR(camera->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(camera->position().y, 1.1f, 1e-4f);
  // At heading 0 the camera sits 13.3 behind the target at z -1, so at -14.3, and 1.1 above it.
  EXPECT_NEAR(camera->position().z, -1.0f - 13.3f, 1e-4f);
}

TEST_F(orbitcameraTest, DraggingAcrossHalfTheWidthTurnsFiftyDegreesAndVerticalMovesAreIgnored) {
  ui.pointerPress({200.0f, 250.0f});
  frame();
  ui.pointerMove({450.0f, 100.0f});
  frame();
  // Both moves together cover 500 of the 1000 pixels, which gives 50 degrees; the height stays at
  // 1.1 although y went from 250 to 100 to 400.
  ui.pointerMove({700.0f, 400.0f});
  frame();
  EXPECT_NEAR(headingDeg(), 50.0f, 1e-2f);
  const plat::Vec3 p = camera->position();
  // Distance from the target in the ground plane, which turning must not change.
  EXPECT_NEAR(std::hypot(p.x - 2.0f, p.z + 1.0f), 13.3f, 1e-3f);
  EXPECT_NEAR(p.y, 1.1f, 1e-4f);

  ui.pointerRelease({700.0f, 400.0f});
  frame();
  ui.pointerMove({100.0f, 400.0f});
  frame();
  EXPECT_NEAR(headingDeg(), 50.0f, 1e-2f) << "released: the camera keeps its pose";
}

}  // namespace
