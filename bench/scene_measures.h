// Measures shared by the play-scene benchmarks: the services a game run
// holds, a scene load timed to its first frame, and the frame rate of a
// scene drawn in a 1280×720 window.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/simulated_ads.h"
#include "platform/analytics/recording_client.h"
#include "platform/core/runtime.h"
#include "platform/host/window_host.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_system.h"

namespace bench {

// The game's scenes and services on one runtime, in memory: nothing is written.
struct GameServices {
  explicit GameServices(plat::Runtime& runtime);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  plat::MemoryStore store;
  plat::analytics::RecordingClient analytics;
  plat::ads::SimulatedAds ads;
  plat::UiSystem ui;
  plat::PhysicsWorld physics;

 private:
  plat::Runtime& runtime_;
};

// The median over `runs` of the milliseconds from `request` to the end of the
// first frame after which `loaded` holds: that frame built the new scene and
// ran its first runs and updates. Frames are of the runtime's fixed step.
double loadToFirstFrameMs(plat::Runtime& runtime, int runs, const std::function<void()>& request,
                          const std::function<bool()>& loaded);

struct WindowFigures {
  double fpsMedian = 0.0;    // frames finished in each whole second
  double uiDrawUs = 0.0;     // median main-thread time of drawing the UI and ads over the scene
  double uiDrawCalls = 0.0;  // median draws they take
};

// Opens a fresh runtime with the game's services in a 1280×720 window (offscreen
// when there is no display), lets `start` open and set up a scene (running any
// frames it needs through the window's host, so they are waited for), and
// measures its frames, each waited for, so none queue in the driver. All 0 when
// no GL context can be had.
WindowFigures windowFigures(
    const std::function<void(plat::Runtime&, GameServices&, plat::WindowHost&)>& start);
// Reports a scene's window figures as "<scene> fps median", "<scene> ui draw us" and
// "<scene> ui draw calls".
void reportWindowFigures(const std::string& scene, const WindowFigures& figures);

}  // namespace bench
