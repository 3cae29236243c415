// `offroad --bench offroad`: the off-road scene on level 5 while the autopilot
// drives it through its triggers. Headless, each frame of the game (one fixed
// step of physics each) is timed against stepping the very same Bullet world
// bare right after it, in the same run. The level is driven so from its start
// in several rounds, each the same frames; every figure is the median of the
// rounds', so a round that another process interrupts does not set it. Then a
// restart is timed from the call to the first frame of the rebuilt level, and
// the scene is drawn in a 1280×720 window; last, the run's peak resident set.
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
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
constexpr int kRounds = 7;
constexpr int kLoadRuns = 5;

void startDriving(plat::Runtime& runtime, bench::GameServices& game) {
  game.store.setInt("levelnumber", kLevel);
  runtime.openScene(2);
  runtime.frame(runtime.config().fixedStepSeconds);
  if (auto* pilot = plat::automation::findAutopilot(runtime)) pilot->setAutopilot(true);
}

struct RoundTimes {
  double frameUs = 0.0;
  double bareUs = 0.0;
};

RoundTimes frameAgainstBarePhysics(plat::Runtime& runtime, bench::GameServices& game) {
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
  return {frames.count() / kMeasuredFrames, bareSteps.count() / kMeasuredFrames};
}

void reportFrameAgainstBarePhysics(plat::Runtime& runtime, bench::GameServices& game) {
  std::vector<double> frames, bareSteps, ratios;
  for (int round = 0; round < kRounds; ++round) {
    startDriving(runtime, game);
    const RoundTimes times = frameAgainstBarePhysics(runtime, game);
    frames.push_back(times.frameUs);
    bareSteps.push_back(times.bareUs);
    ratios.push_back(times.frameUs / times.bareUs);
  }
  bench::report("offroad frame us", bench::median(frames));
  bench::report("offroad bare physics us", bench::median(bareSteps));
  bench::report("offroad frame ratio", bench::median(ratios));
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
    reportFrameAgainstBarePhysics(runtime, game);
    bench::report("level load ms", restartToFirstFrameMs(runtime));
  }
  bench::reportWindowFigures(
      "offroad", bench::windowFigures([](plat::Runtime& runtime, bench::GameServices& game,
                                         plat::WindowHost&) { startDriving(runtime, game); }));
  // The whole run's peak, driven in the window last.
  bench::report("offroad peak rss mib", bench::peakRssMiB());
}

const bool registered = bench::registerBench("offroad", run);

}  // namespace
