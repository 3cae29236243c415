// `offroad --bench race`: one whole race on scene 3, headless, the player's
// vehicle driven by the autopilot and the opponent by its computer driver,
// from the start signal until the first car is across the line, as game
// seconds per wall second; the scene's load to its first frame; and the race
// drawn in a 1280×720 window; last, the run's peak resident set.
#include <chrono>
#include <functional>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "bench/scene_measures.h"
#include "platform/automation/autopilot.h"
#include "platform/core/log.h"
#include "platform/host/window_host.h"
#include "race/racinggamemanager.h"
#include "shell/ProgressKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTrack = 4;
constexpr int kRaceVehicle = 8;  // the first of the race vehicles
constexpr int kRaceScene = 3;
constexpr int kLoadRuns = 5;
constexpr int kEmptyScene = 92;
constexpr double kFrameSeconds = 1.0 / 60.0;  // the headless game's frame
constexpr int kFrameLimit = 60 * 60 * 30;     // half an hour of game time: a race that never ends

void chooseRace(bench::GameServices& game) {
  game.store.setInt(ProgressKeys::racelevel, kTrack);
  game.store.setInt(ProgressKeys::car, kRaceVehicle);
}

// Through the versus screen and the countdown, then the autopilot takes over.
racinggamemanager* startRace(plat::Runtime& runtime, const std::function<void()>& frame) {
  racinggamemanager* race = racinggamemanager::instance.get();
  for (int i = 0; i < kFrameLimit && race && !(race->istime && race->AI); ++i) frame();
  if (auto* pilot = plat::automation::findAutopilot(runtime)) pilot->setAutopilot(true);
  return race;
}

// In the window every frame is presented and waited for, so none pile up in the driver.
void openRace(plat::Runtime& runtime, bench::GameServices& game, plat::WindowHost& host) {
  chooseRace(game);
  runtime.openScene(kRaceScene);
  startRace(runtime, [&host] { host.runFrame(); });
}

double sceneLoadMs(plat::Runtime& runtime) {
  std::shared_ptr<plat::AsyncOperation> load;
  return bench::loadToFirstFrameMs(
      runtime, kLoadRuns, [&] { load = runtime.loadSceneAsync(kRaceScene); },
      [&] { return load->isDone(); });
}

void raceSpeed(plat::Runtime& runtime) {
  racinggamemanager* race = startRace(runtime, [&runtime] { runtime.frame(kFrameSeconds); });
  if (!race || !race->istime) {
    plat::Log::error("race bench: the race did not start; nothing measured");
    return;
  }
  const double gameStart = runtime.time().time;
  const auto wallStart = Clock::now();
  for (int i = 0; i < kFrameLimit && !race->isfinish; ++i) runtime.frame(kFrameSeconds);
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  if (!race->isfinish) plat::Log::error("race bench: nobody finished the race");
  bench::report("race speed x realtime", (runtime.time().time - gameStart) / wall);
}

void run() {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  {
    plat::Runtime runtime;
    bench::GameServices game(runtime);
    chooseRace(game);
    runtime.registerScene(kEmptyScene, "empty", [](plat::Runtime&) {});
    runtime.openScene(kEmptyScene);
    runtime.frame(kFrameSeconds);
    bench::report("race load ms", sceneLoadMs(runtime));
    raceSpeed(runtime);
  }
  bench::reportWindowFigures("race", bench::windowFigures(openRace));
  // The whole run's peak, raced in the window last.
  bench::report("race peak rss mib", bench::peakRssMiB());
}

const bool registered = bench::registerBench("race", run);

}  // namespace
