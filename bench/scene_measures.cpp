/*
 * Sets up the services a game run needs and takes two kinds of timing on them, each reduced to
 * medians so one slow sample has little effect. loadToFirstFrameMs steps the caller's runtime
 * directly, without a window, while windowFigures builds its own runtime, GameServices and host
 * and draws real frames. In the second, a warm-up runs after the caller's setup and its frames are
 * thrown away before sampling starts.
 */
#include "bench/scene_measures.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "platform/host/window_host.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "scenes/registry.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWarmUpSeconds = 1.0;
// Whole seconds, because it is also the number of one-second buckets in windowFigures.
constexpr int kMeasuredSeconds = 6;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

// The runtime is kept by reference for the destructor, so it must outlive this object.
GameServices::GameServices(plat::Runtime& runtime)
    : ads(runtime), ui(runtime), physics(runtime), runtime_(runtime) {
  runtime.services().provide<plat::ProgressStore>(store);
  runtime.services().provide<plat::analytics::AnalyticsClient>(analytics);
  scenes::registerGameScenes(runtime);
}

// This body runs before the members are destroyed, so both services are withdrawn while they still
// exist.
GameServices::~GameServices() {
  runtime_.services().withdraw<plat::analytics::AnalyticsClient>(analytics);
  runtime_.services().withdraw<plat::ProgressStore>(store);
}

double loadToFirstFrameMs(plat::Runtime& runtime, int runs, const std::function<void()>& request,
                          const std::function<bool()>& loaded) {
  const double step = runtime.config().fixedStepSeconds;
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    request();
    // At least one frame runs for each request, even if `loaded` already holds. There is no time
    // limit, so `loaded` must turn true at some point.
    do runtime.frame(step);
    while (!loaded());
    ms.push_back(secondsSince(start) * 1000.0);
  }
  return median(ms);
}

WindowFigures windowFigures(
    const std::function<void(plat::Runtime&, GameServices&, plat::WindowHost&)>& start) {
  // SDL takes its drivers from the environment, so both variables are set before the host opens.
  // They stay set for the rest of the process.
  if (!displayPresent()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::Runtime runtime;
  GameServices game(runtime);
  auto host = openTimingHost("window fps");
  if (host->headless()) return {};
  host->attach(runtime);
  start(runtime, game, *host);
  for (const auto warm = Clock::now(); secondsSince(warm) < kWarmUpSeconds;) host->runFrame();
  std::vector<double> framesPerSecond(kMeasuredSeconds, 0.0);
  std::vector<double> uiUs, uiDraws;
  for (const auto begin = Clock::now();;) {
    host->runFrame();
    const plat::DrawStats& drawn = host->renderer()->lastStats();
    uiUs.push_back(drawn.overlayCpuMs * 1000.0);
    uiDraws.push_back(drawn.overlayDrawCalls);
    // Truncation picks the bucket: a frame finished at 2.7 s counts in bucket 2. The first frame
    // to finish at 6 s or later ends the loop uncounted, though its UI samples are kept.
    const auto second = static_cast<std::size_t>(secondsSince(begin));
    if (second >= framesPerSecond.size()) break;
    framesPerSecond[second] += 1.0;
  }
  return {median(framesPerSecond), median(uiUs), median(uiDraws)};
}

void reportWindowFigures(const std::string& scene, const WindowFigures& figures) {
  report(scene + " fps median", figures.fpsMedian);
  report(scene + " ui draw us", figures.uiDrawUs);
  report(scene + " ui draw calls", figures.uiDrawCalls);
}

}  // namespace bench
