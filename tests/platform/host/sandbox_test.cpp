// The driving sandbox through the window host offscreen: what it shows, that
// the vehicle drives, that two fingers work two controls at once, and that
// the patches play their effects.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "offscreen.h"
#include "platform/host/window_host.h"
#include "platform/physics/physics_world.h"
#include "platform/render/gl_window.h"
#include "platform/render/particle_system.h"
#include "platform/render/screenshot.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/sandbox_scene.h"

namespace {

using plat::WindowHost;
using plat::WindowOptions;

// Runs the whole sandbox scene in an offscreen window. Input is either queued as SDL events or
// given straight to the UI system, and the tests then run frames and look at the vehicle, the
// controls or the pixels.
class SandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowOptions options;
    options.vsync = false;
    options.frameCapFps = 0;
    // A fixed step ties game time to the number of frames: 60 frames are one second, however fast
    // the machine draws them.
    options.fixedStepSeconds = 1.0 / 60.0;
    host = WindowHost::open(options);
    if (host->headless()) GTEST_SKIP() << "no GL context can be created here";
    host->attach(runtime);
    SandboxOptions sandbox;
    sandbox.music = false;
    buildSandboxScene(runtime, sandbox);
    vehicle = runtime.findObjectOfType<plat::VehicleController>();
    // A fatal failure in SetUp stops the test body from running, so the tests use vehicle without
    // checking it again.
    ASSERT_NE(vehicle, nullptr);
  }
  // Runs after a skipped SetUp too. The control mode is static and outlives the runtime, so a test
  // that switched to the wheel would otherwise hand that mode to the next one.
  void TearDown() override {
    host.reset();
    plat::DrivingControls::setMode(plat::ControlMode::touchButtons);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host->runFrame();
  }
  // A finger event as SDL delivers it, at a point of the reference canvas.
  void finger(Uint32 type, SDL_FingerID id, plat::Vec2 canvasPoint) {
    // SDL gives finger positions as fractions of the window, so the pixel position is divided by
    // the size. In a 1280×720 window, canvas point (1170, 590) becomes about (0.914, 0.819).
    const plat::Vec2 at = ui.mapping().toWindow(canvasPoint) / host->window()->drawableSizePx();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x;
    e.tfinger.y = at.y;
    // The event is copied into SDL's queue and takes effect when the next frame reads it, so a
    // call to frames() has to follow before checking.
    SDL_PushEvent(&e);
  }
  std::string speedText() const {
    return runtime.find("SpeedLabel")->getBehaviour<plat::Text>()->text;
  }

  // The physics and UI systems both refer to the runtime, so it must stay declared ahead of them
  // to be destroyed after them.
  plat::Runtime runtime;
  plat::PhysicsWorld physics{runtime};
  plat::UiSystem ui{runtime};
  std::unique_ptr<WindowHost> host;
  plat::VehicleController* vehicle = nullptr;
};

TEST_F(SandboxTest, ShowsSkyGroundVehicleAndReadout) {
  frames(30);
  const auto pixels = host->window()->readPixels();
  const auto size = host->window()->drawableSizePx();
  const auto file = std::filesystem::path(::testing::TempDir()) / "sandbox.png";
  ASSERT_TRUE(plat::writePng(file, static_cast<int>(size.x), static_cast<int>(size.y), pixels));
  auto at = [&](int x, int y) {
    // The row length is the drawable's real width, which the default options decide here, not a
    // number fixed in the test.
    const auto i = static_cast<std::size_t>(y * static_cast<int>(size.x) + x) * 4;
    return test::Pixel{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  };
  const auto sky = at(640, 130);
  EXPECT_GT(sky.b, 180);
  EXPECT_GT(sky.b, sky.r);
  const auto ground = at(640, 700);
  EXPECT_GT(ground.g, ground.b) << "grass in front of the vehicle";
  // Just the unit is compared, since the number in front varies: for "0 km/h" the last four
  // characters start at index 2.
  EXPECT_EQ(speedText().substr(speedText().size() - 4), "km/h");
}

TEST_F(SandboxTest, GasButtonDrivesAndTheReadoutFollows) {
  frames(60);  // settle on the suspension
  // Taken after the vehicle has settled, so the drop onto its suspension does not count as
  // distance driven.
  const auto start = vehicle->transform().position();
  ui.pointerPress(ui.mapping().toWindow({1170, 590}));
  // The pointer is still down, so the gas is held for all 180 frames, three seconds of driving.
  frames(180);
  EXPECT_GT(vehicle->speedKmh(), 10.0f);
  EXPECT_GT(glm::distance(vehicle->transform().position(), start), 5.0f);
  EXPECT_NE(speedText(), "0 km/h");
  ui.pointerRelease(ui.mapping().toWindow({1170, 590}));
  frames(1);
  EXPECT_FALSE(plat::DrivingControls::of(runtime).buttonHeld(plat::TouchButton::gas));
}

TEST_F(SandboxTest, ModeButtonSwitchesToTheWheelAndDraggingItSteers) {
  const auto press = [&](plat::Vec2 canvasPoint) {
    ui.pointerPress(ui.mapping().toWindow(canvasPoint));
  };
  const auto release = [&](plat::Vec2 canvasPoint) {
    ui.pointerRelease(ui.mapping().toWindow(canvasPoint));
  };
  press({1140, 56});
  release({1140, 56});
  // The click needs frames to be handled and to swap the controls before the objects are looked up
  // by name.
  frames(2);
  ASSERT_EQ(plat::DrivingControls::mode(), plat::ControlMode::steeringWheel);
  EXPECT_FALSE(runtime.find("SteeringWheel") == nullptr);
  EXPECT_EQ(runtime.find("LeftButton"), nullptr) << "the touch buttons are hidden";

  press({200, 430});  // the top of the wheel
  frames(1);
  // The two points fit a wheel centred at (200, 540) with a radius of 110: from straight above the
  // centre to straight right of it is 90 degrees. The check for 60 leaves slack.
  ui.pointerMove(ui.mapping().toWindow({310, 540}));  // a quarter turn clockwise
  frames(1);
  EXPECT_GT(plat::DrivingControls::of(runtime).wheelAngleDeg(), 60.0f);
  EXPECT_GT(plat::DrivingControls::of(runtime).input().steer, 0.0f);
  const auto size = host->window()->drawableSizePx();
  plat::writePng(std::filesystem::path(::testing::TempDir()) / "sandbox_wheel.png",
                 static_cast<int>(size.x), static_cast<int>(size.y), host->window()->readPixels());
  release({310, 540});
  frames(1);
  // The same button leads back, so a second click must restore the touch buttons.
  press({1140, 56});
  release({1140, 56});
  frames(2);
  EXPECT_EQ(plat::DrivingControls::mode(), plat::ControlMode::touchButtons);
}

TEST_F(SandboxTest, OneFingerHoldsTheGasWhileAnotherWorksTheSteeringButtons) {
  constexpr plat::Vec2 kGas{1170, 590}, kLeft{110, 620}, kRight{280, 620};
  auto& controls = plat::DrivingControls::of(runtime);
  using plat::TouchButton;
  // Both fingers are on one touch device and differ only in their id, which has to tie each one to
  // its own control.
  finger(SDL_FINGERDOWN, 1, kGas);
  finger(SDL_FINGERDOWN, 2, kRight);
  frames(1);
  EXPECT_TRUE(controls.buttonHeld(TouchButton::gas));
  EXPECT_TRUE(controls.buttonHeld(TouchButton::right));
  EXPECT_EQ(controls.input().throttle, 1.0f);
  EXPECT_EQ(controls.input().steer, 1.0f);

  // No finger-up is sent for the right button: a button must let go when its finger slides off,
  // and the one now under the finger must take over.
  finger(SDL_FINGERMOTION, 2, kLeft);  // slides over to the other button
  frames(1);
  EXPECT_FALSE(controls.buttonHeld(TouchButton::right));
  EXPECT_TRUE(controls.buttonHeld(TouchButton::left));
  EXPECT_TRUE(controls.buttonHeld(TouchButton::gas));

  finger(SDL_FINGERUP, 1, kGas);
  frames(1);
  EXPECT_FALSE(controls.buttonHeld(TouchButton::gas));
  EXPECT_TRUE(controls.buttonHeld(TouchButton::left)) << "the other finger still holds";
  finger(SDL_FINGERUP, 2, kLeft);
  frames(1);
  EXPECT_FALSE(controls.buttonHeld(TouchButton::left));
}

TEST_F(SandboxTest, OneFingerHoldsTheGasWhileAnotherTurnsTheWheel) {
  constexpr plat::Vec2 kGas{1170, 590}, kWheelTop{200, 430}, kWheelRight{310, 540};
  plat::DrivingControls::setMode(plat::ControlMode::steeringWheel);
  // The mode is set directly here, so a frame has to pass before the wheel is there to be touched.
  frames(1);
  auto& controls = plat::DrivingControls::of(runtime);
  finger(SDL_FINGERDOWN, 1, kGas);
  finger(SDL_FINGERDOWN, 2, kWheelTop);
  frames(1);
  finger(SDL_FINGERMOTION, 2, kWheelRight);  // a quarter turn clockwise
  frames(1);
  EXPECT_GT(controls.wheelAngleDeg(), 60.0f);
  EXPECT_GT(controls.input().steer, 0.0f);
  EXPECT_EQ(controls.input().throttle, 1.0f);

  finger(SDL_FINGERUP, 2, kWheelRight);
  frames(1);
  EXPECT_FALSE(controls.wheelHeld());
  EXPECT_TRUE(controls.buttonHeld(plat::TouchButton::gas)) << "the gas finger still holds";
  finger(SDL_FINGERUP, 1, kGas);
  frames(1);
  EXPECT_FALSE(controls.buttonHeld(plat::TouchButton::gas));
}

TEST_F(SandboxTest, MudPatchPlaysTheSpraysAndWaterShowsTheSplashes) {
  frames(10);
  auto& v = vehicle->gameObject();
  const auto spray = v.child("mudParticles0")->getBehaviour<plat::ParticleSystem>();
  // The baseline: away from the mud nothing sprays, so the later check shows a change.
  EXPECT_FALSE(spray->isPlaying());
  v.transform().setPosition(runtime.find("MudTrigger")->transform().position() +
                            plat::Vec3{0, 1.0f, 0});
  // The vehicle was moved without driving, so these frames give physics time to notice it inside
  // the trigger.
  frames(20);
  EXPECT_TRUE(spray->isPlaying());
  // A system can be playing without having emitted anything yet, so the live particles are checked
  // as well.
  EXPECT_GT(spray->particleCount(), 0u);
  const auto size = host->window()->drawableSizePx();
  plat::writePng(std::filesystem::path(::testing::TempDir()) / "sandbox_mud.png",
                 static_cast<int>(size.x), static_cast<int>(size.y), host->window()->readPixels());
  v.transform().setPosition(runtime.find("WaterTrigger")->transform().position() +
                            plat::Vec3{0, 1.0f, 0});
  frames(20);
  // Leaving the mud must stop its spray, and the move to the water did that in one jump.
  EXPECT_FALSE(spray->isPlaying());
  // For the water effect the test looks at whether the object is active, not at a playing state as
  // with the mud.
  EXPECT_TRUE(v.child("waterParticles0")->activeSelf());
  plat::writePng(std::filesystem::path(::testing::TempDir()) / "sandbox_water.png",
                 static_cast<int>(size.x), static_cast<int>(size.y), host->window()->readPixels());
}

}  // namespace
