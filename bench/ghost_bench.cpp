// `offroad --bench ghost`: what the best run's ghost costs a frame. Level 1 is
// driven to its finish by the autopilot to keep a best run, then driven again
// in a 1280×720 window with the ghost on and with it off, in alternating
// rounds so that a slower minute of the machine weighs on both alike; the
// ghost's cost is the difference of the two median frame times.
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "bench/scene_measures.h"
#include "platform/automation/autopilot.h"
#include "platform/core/log.h"
#include "play/BestRun.h"
#include "play/BestRunRecorder.h"

namespace {

constexpr int kLevel = 0;
constexpr int kFinishFrameCap = 120 * 60;
constexpr int kRounds = 3;

void startDriving(plat::Runtime& runtime, bench::GameServices& game) {
  game.store.setInt("levelnumber", kLevel);
  runtime.openScene(2);
  runtime.frame(runtime.config().fixedStepSeconds);
  if (auto* pilot = plat::automation::findAutopilot(runtime)) pilot->setAutopilot(true);
}

// The stored form of level 1 driven by the autopilot, or "" when it did not finish.
std::string bestRunOfLevelOne() {
  plat::Runtime runtime;
  bench::GameServices game(runtime);
  startDriving(runtime, game);
  BestRunRecorder* recorder = BestRunRecorder::instance.get();
  for (int f = 0; recorder && recorder->running() && f < kFinishFrameCap; ++f)
    runtime.frame(runtime.config().fixedStepSeconds);
  return game.store.getString(bestrun::bestRunKey("offroad", kLevel));
}

double fpsWithGhost(const std::string& bestRun, bool ghostOn) {
  return bench::windowFigures(
             [&](plat::Runtime& runtime, bench::GameServices& game, plat::WindowHost&) {
               game.store.setString(bestrun::bestRunKey("offroad", kLevel), bestRun);
               game.store.setInt("ghostOff", ghostOn ? 0 : 1);
               startDriving(runtime, game);
             })
      .fpsMedian;
}

void run() {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  const std::string bestRun = bestRunOfLevelOne();
  if (bestRun.empty()) {
    plat::Log::error("bench ghost: the autopilot did not finish level 1");
    return;
  }
  bench::report("ghost record bytes", static_cast<double>(bestRun.size()));
  std::vector<double> on, off;
  for (int round = 0; round < kRounds; ++round) {
    on.push_back(fpsWithGhost(bestRun, true));
    off.push_back(fpsWithGhost(bestRun, false));
  }
  const double fpsOn = bench::median(on), fpsOff = bench::median(off);
  bench::report("ghost on fps median", fpsOn);
  bench::report("ghost off fps median", fpsOff);
  if (fpsOn > 0.0 && fpsOff > 0.0)
    bench::report("ghost frame ms", 1000.0 / fpsOn - 1000.0 / fpsOff);
}

const bool registered = bench::registerBench("ghost", run);

}  // namespace
