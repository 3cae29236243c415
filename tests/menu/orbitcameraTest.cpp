/*
 * Checks that dragging turns the orbit camera around its target, first with pointer calls made
 * directly on the UI system and then with SDL mouse events sent through a window. Each input is
 * followed by a frame, in which the camera reads it and takes its new pose. The turn depends on
 * the share of the window width crossed, 100 degrees for the full width, so the two window sizes
 * follow one rule.
 */
#include "menu/orbitcamera.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/core/runtime.h"
#include "platform/host/window_host.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr plat::Vec2 screenPx{1000.0f, 500.0f};

float headingDegOf(const plat::Transform& camera) {
  const plat::Vec3 f = camera.forward();
  // Heading 0 looks along +z, and positive angles turn towards +x.
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

class orbitcameraTest : public ::testing::Test {
 protected:
  orbitcameraTest() {
    // The static screen size and the UI window size must agree, because drag distances are
    // measured against the width.
    plat::Screen::setSizePx(screenPx);
    ui.setWindowSize(screenPx);
    build();
  }
  void build() {
    auto camObject = runtime.createObject("cam");
    // Away from the orbit pose, so a camera that has not moved is easy to tell from one that has.
    camObject->transform().setPosition({5.0f, 5.0f, 5.0f});
    auto targetObject = runtime.createObject("target");
    targetObject->transform().setPosition({2.0f, 0.0f, -1.0f});
    auto& orbit = runtime.createObject("orbitcamera")->addBehaviour<orbitcamera>();
    orbit.cam = &camObject->addBehaviour<plat::Camera>();
    orbit.target = targetObject;
    camera = &camObject->transform();
    runtime.frame(1.0 / 60);
  }
  void frame() { runtime.frame(1.0 / 60); }
  float headingDeg() const { return headingDegOf(*camera); }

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
  // The target is at (2, 0, -1), so at heading 0 the camera sits 13.3 behind it, at z -14.3, and
  // 1.1 above it.
  EXPECT_NEAR(camera->position().z, -1.0f - 13.3f, 1e-4f);
}

TEST_F(orbitcameraTest, DraggingAcrossHalfTheWidthTurnsFiftyDegreesAndVerticalMovesAreIgnored) {
  ui.pointerPress({200.0f, 250.0f});
  frame();
  ui.pointerMove({450.0f, 100.0f});
  frame();
  ui.pointerMove({700.0f, 400.0f});
  frame();
  // From 200 to 700 is 500 of 1000 pixels, half of 100 degrees.
  EXPECT_NEAR(headingDeg(), 50.0f, 1e-2f);
  const plat::Vec3 p = camera->position();
  EXPECT_NEAR(std::hypot(p.x - 2.0f, p.z + 1.0f), 13.3f, 1e-3f);
  EXPECT_NEAR(p.y, 1.1f, 1e-4f);

  ui.pointerRelease({700.0f, 400.0f});
  frame();
  // If the drag were still active, these 600 pixels to the left would turn the camera back by 60
  // degrees.
  ui.pointerMove({100.0f, 400.0f});
  frame();
  EXPECT_NEAR(headingDeg(), 50.0f, 1e-2f) << "released: the camera keeps its pose";
}

// The mouse as the window delivers it: SDL button and motion events in window pixels.
class orbitcameraWindowTest : public ::testing::Test {
 protected:
  static constexpr int widthPx = 400;
  static constexpr int heightPx = 200;

  // Done here and not in a constructor so that GTEST_SKIP can keep the test body from running with
  // a null camera.
  void SetUp() override {
    // Must be set before the window opens, since SDL picks its drivers when it initialises.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::WindowOptions options;
    options.widthPx = widthPx;
    options.heightPx = heightPx;
    options.vsync = false;
    options.frameCapFps = 0;
    host = plat::WindowHost::open(options);
    if (host->headless()) GTEST_SKIP() << "no GL context can be created here";
    host->attach(runtime);
    auto camObject = runtime.createObject("cam");
    auto& orbit = runtime.createObject("orbitcamera")->addBehaviour<orbitcamera>();
    orbit.cam = &camObject->addBehaviour<plat::Camera>();
    orbit.target = runtime.createObject("target");
    camera = &camObject->transform();
    host->runFrame();
  }
  // Closes the window while the runtime and the UI system still exist; also runs after a skip.
  void TearDown() override { host.reset(); }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the event type is filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
    host->runFrame();
  }

  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  std::unique_ptr<plat::WindowHost> host;
  plat::Transform* camera = nullptr;
};

TEST_F(orbitcameraWindowTest, ADragAcrossAQuarterOfTheWindowTurnsTwentyFiveDegrees) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  mouse(SDL_MOUSEMOTION, 150, 20);
  mouse(SDL_MOUSEMOTION, 200, 180);
  // From 100 to 200 is 100 of 400 pixels, a quarter of 100 degrees.
  EXPECT_NEAR(headingDegOf(*camera), 25.0f, 1e-2f);
  EXPECT_NEAR(camera->position().y, 1.1f, 1e-4f) << "vertical moves are ignored";
  mouse(SDL_MOUSEBUTTONUP, 200, 180);
  mouse(SDL_MOUSEMOTION, 20, 180);
  EXPECT_NEAR(headingDegOf(*camera), 25.0f, 1e-2f) << "released: the camera keeps its pose";
}

}  // namespace
