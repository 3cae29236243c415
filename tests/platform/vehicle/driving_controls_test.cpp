/*
 * Checks how held touch buttons, a dragged steering wheel and key or gamepad state turn into one
 * DrivingInput, and how long the chosen control mode lasts. The fixture's tests put state into the
 * DrivingControls that belongs to their runtime and read the result back through input(). The mode
 * is set and read through static calls, yet a new Runtime starts with touch buttons again, so a
 * mode chosen in one test does not reach the next.
 */
#include "platform/vehicle/driving_controls.h"

#include <gtest/gtest.h>

namespace plat::testing {
namespace {

class DrivingControlsTest : public ::testing::Test {
 protected:
  Runtime runtime;
  // Must stay below runtime: members are initialised in the order they are declared, and of()
  // needs a runtime that already exists.
  DrivingControls& controls = DrivingControls::of(runtime);
};

TEST_F(DrivingControlsTest, TouchButtonsSteerAndWorkThePedals) {
  DrivingControls::setMode(ControlMode::touchButtons);
  controls.setButtonHeld(TouchButton::left, true);
  controls.setButtonHeld(TouchButton::gas, true);
  EXPECT_EQ(controls.input().steer, -1.0f);
  EXPECT_EQ(controls.input().throttle, 1.0f);
  controls.setButtonHeld(TouchButton::right, true);
  EXPECT_EQ(controls.input().steer, 0.0f);  // both held cancel out
  controls.setButtonHeld(TouchButton::left, false);
  controls.setButtonHeld(TouchButton::gas, false);
  controls.setButtonHeld(TouchButton::brake, true);
  EXPECT_EQ(controls.input().steer, 1.0f);
  EXPECT_EQ(controls.input().throttle, 0.0f);
  EXPECT_EQ(controls.input().brake, 1.0f);
}

TEST_F(DrivingControlsTest, SteeringWheelTurnsWithTheDragAndReturnsWhenLetGo) {
  DrivingControls::setMode(ControlMode::steeringWheel);
  const Vec2 centre{200, 500};
  controls.setButtonHeld(TouchButton::left, true);          // not counted in wheel mode
  // y grows downward here, so (0, -100) is the top of the wheel. The drag is measured from where
  // it began, so grabbing the wheel there does not turn it.
  controls.beginWheelDrag(centre + Vec2(0, -100), centre);  // top of the wheel
  controls.dragWheel(centre + Vec2(100, 0));                // quarter turn clockwise
  EXPECT_NEAR(controls.wheelAngleDeg(), 90.0f, 1e-3f);
  EXPECT_NEAR(controls.input().steer, 90.0f / 270.0f, 1e-4f);
  // Two more quarter turns bring 90 to 270 degrees, and the third would make 360. The turn is
  // added up move by move, because the direction of the finger alone repeats after a full circle.
  controls.dragWheel(centre + Vec2(0, 100));
  controls.dragWheel(centre + Vec2(-100, 0));
  controls.dragWheel(centre + Vec2(0, -100));            // a full turn, across ±180°
  EXPECT_NEAR(controls.wheelAngleDeg(), 270.0f, 1e-3f);  // clamped at the limit
  controls.advance(1.0f);
  EXPECT_NEAR(controls.wheelAngleDeg(), 270.0f, 1e-3f);  // held: stays
  controls.endWheelDrag();
  // A released wheel turns back 135 degrees in a quarter of a second, which is 540 a second. The
  // next full second would allow far more than the 135 left, and the wheel has to stop at exactly
  // 0 instead of swinging past it.
  controls.advance(0.25f);
  EXPECT_NEAR(controls.wheelAngleDeg(), 135.0f, 1e-3f);
  controls.advance(1.0f);
  EXPECT_EQ(controls.wheelAngleDeg(), 0.0f);
}

TEST_F(DrivingControlsTest, KeysAndGamepadFeedTheSameInput) {
  controls.devices.steerRightKey = true;
  controls.devices.throttleKey = true;
  controls.devices.handbrakeKey = true;
  DrivingInput in = controls.input();
  EXPECT_EQ(in.steer, 1.0f);
  EXPECT_EQ(in.throttle, 1.0f);
  EXPECT_TRUE(in.handbrake);
  // Replacing the whole struct lets go of the three keys too, since fields not named take their
  // defaults. A right key still held would disturb the pad's -0.4.
  controls.devices = DeviceInput{.padSteer = -0.4f, .padBrake = 0.7f};
  in = controls.input();
  EXPECT_FLOAT_EQ(in.steer, -0.4f);
  EXPECT_FLOAT_EQ(in.brake, 0.7f);
  EXPECT_FALSE(in.handbrake);
}

TEST_F(DrivingControlsTest, ModeSurvivesSceneLoadsButNotTheRuntime) {
  runtime.registerScene(0, "a", [](Runtime&) {});
  runtime.registerScene(1, "b", [](Runtime&) {});
  runtime.openScene(0);
  DrivingControls::setMode(ControlMode::steeringWheel);
  runtime.loadScene(1);
  // The frame carries out the load; the assertion after it makes sure the scene really changed, or
  // the two checks below would prove nothing.
  runtime.frame(1.0 / 60.0);
  ASSERT_EQ(runtime.activeScene(), 1);
  EXPECT_EQ(DrivingControls::mode(), ControlMode::steeringWheel);
  EXPECT_EQ(&DrivingControls::of(runtime), &controls);
}

TEST(DrivingControlsModeTest, ANewRuntimeStartsWithTouchButtons) {
  {
    // The inner block ends the first runtime before the second is made. The test uses no fixture,
    // as that would keep a third runtime alive throughout.
    Runtime first;
    DrivingControls::setMode(ControlMode::steeringWheel);
  }
  Runtime second;
  EXPECT_EQ(DrivingControls::mode(), ControlMode::touchButtons);
}

}  // namespace
}  // namespace plat::testing
