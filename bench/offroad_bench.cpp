// `offroad --bench offroad`: the off-road scene on level 5 while the autopilot
// drives it through its triggers. Headless, each frame of the game (one fixed
// step of physics each) is timed against stepping the very same Bullet world
// bare, in the same run; then a restart is timed from the call to the first
// frame of the rebuilt level, and the scene is drawn in a 1280×720 window.
#include <btBulletDynamicsCommon.h>

#include <chrono>

#include "bench/bench.h"
#include "bench/scene_measures.h"
#include "offroad/levelsGameManager.h"
#include "platform/automation/autopilot.h"
#include "platform/core/log.h"

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::duration<double, std::micro>;

constexpr int kLevel = 5;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 1800;
constexpr int kLoadRuns = 5;

void startDriving(plat::Runtime& runtime, bench::GameServices& game) {
  game.store.setInt("levelnumber", kLevel);
  runtime.openScene(2);
  runtime.frame(runtime.config().fixedStepSeconds);
  if (auto* pilot = plat::automation::findAutopilot(runtime)) pilot->setAutopilot(true);
}

void frameAgainstBarePhysics(plat::Runtime& runtime, bench::GameServices& game) {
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

double restartToFirstFrameMs(plat::Runtime& runtime) {
  levelsGameManager* old = nullptr;
  return bench::loadToFirstFrameMs(
      runtime, kLoadRuns,
      [&] {
        old = levelsGameManager::instance.get();
        if (old) old->restartBtnFunc();
      },
      [&] { return levelsGameManager::instance.get() != old; });
}

void run() {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  {
    plat::Runtime runtime;
    bench::GameServices game(runtime);
    startDriving(runtime, game);
    frameAgainstBarePhysics(runtime, game);
    bench::report("level load ms", restartToFirstFrameMs(runtime));
  }
  bench::report("offroad fps median", bench::windowFpsMedian(startDriving));
}

const bool registered = bench::registerBench("offroad", run);

}  // namespace
