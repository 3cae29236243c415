// `offroad --bench offroad`: the off-road scene on level 5 while the autopilot
// drives it through its triggers. Headless, each frame of the game (one fixed
// step of physics each) is timed against stepping the very same Bullet world
// bare, in the same run; then a restart is timed from the call to the first
// frame of the rebuilt level, and the scene is drawn at 1280×720 offscreen.
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "offroad/levelsGameManager.h"
#include "platform/ads/simulated_ads.h"
#include "platform/analytics/recording_client.h"
#include "platform/automation/autopilot.h"
#include "platform/core/log.h"
#include "platform/host/window_host.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "scenes/registry.h"

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::duration<double, std::micro>;

constexpr int kLevel = 5;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 1800;
constexpr int kDrawnFrames = 600;
constexpr int kLoadRuns = 5;

// The services a game run holds, for a benchmark: in memory, nothing written.
struct BenchGame {
  explicit BenchGame(plat::Runtime& runtime) : ads(runtime), ui(runtime), physics(runtime) {
    plat::Prefs::use(&store);
    plat::analytics::Analytics::use(&analytics);
    store.setInt("levelnumber", kLevel);
    scenes::registerGameScenes(runtime);
  }
  ~BenchGame() {
    plat::analytics::Analytics::use(nullptr);
    plat::Prefs::use(nullptr);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  plat::MemoryStore store;
  plat::analytics::RecordingClient analytics;
  plat::ads::SimulatedAds ads;
  plat::UiSystem ui;
  plat::PhysicsWorld physics;
};

void startDriving(plat::Runtime& runtime) {
  runtime.openScene(2);
  runtime.frame(runtime.config().fixedStepSeconds);
  if (auto* pilot = plat::automation::findAutopilot(runtime)) pilot->setAutopilot(true);
}

void frameAgainstBarePhysics(plat::Runtime& runtime, BenchGame& game) {
  const double step = runtime.config().fixedStepSeconds;
  for (int i = 0; i < kWarmUpFrames; ++i) runtime.frame(step);
  btDiscreteDynamicsWorld& bare = game.physics.bulletWorld();
  Micros frames{0}, bareSteps{0};
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto start = Clock::now();
    runtime.frame(step);
    const auto framed = Clock::now();
    bare.stepSimulation(static_cast<btScalar>(step), 0, static_cast<btScalar>(step));
    bareSteps += Clock::now() - framed;
    frames += framed - start;
  }
  bench::report("offroad frame us", frames.count() / kMeasuredFrames);
  bench::report("offroad bare physics us", bareSteps.count() / kMeasuredFrames);
  bench::report("offroad frame ratio", frames / bareSteps);
}

void restartToFirstFrame(plat::Runtime& runtime) {
  std::vector<double> ms;
  for (int run = 0; run < kLoadRuns; ++run) {
    const auto start = Clock::now();
    levelsGameManager* old = levelsGameManager::instance.get();
    if (!old) return;
    old->restartBtnFunc();
    while (levelsGameManager::instance.get() == old)
      runtime.frame(runtime.config().fixedStepSeconds);
    runtime.frame(runtime.config().fixedStepSeconds);  // the rebuilt level's first frame
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  bench::report("level load ms", bench::median(ms));
}

void drawnFrames() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::Runtime runtime;
  BenchGame game(runtime);
  plat::WindowOptions options;
  options.vsync = false;
  options.frameCapFps = 0;
  options.finishFrames = true;  // no frames queued in the driver
  options.fixedStepSeconds = 1.0 / 60.0;
  auto host = plat::WindowHost::open(options);
  if (host->headless()) {
    plat::Log::error("offroad bench: no GL context, no frame rate measured");
    return;
  }
  host->attach(runtime);
  startDriving(runtime);
  for (int i = 0; i < kWarmUpFrames; ++i) host->runFrame();
  std::vector<double> fps;
  for (int i = 0; i < kDrawnFrames; ++i) {
    const auto start = Clock::now();
    host->runFrame();
    fps.push_back(1.0 / std::chrono::duration<double>(Clock::now() - start).count());
  }
  bench::report("offroad fps median", bench::median(fps));
}

void run() {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  {
    plat::Runtime runtime;
    BenchGame game(runtime);
    startDriving(runtime);
    frameAgainstBarePhysics(runtime, game);
    restartToFirstFrame(runtime);
  }
  drawnFrames();
}

const bool registered = bench::registerBench("offroad", run);

}  // namespace
