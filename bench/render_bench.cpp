// The driving sandbox at 1280×720 drawn through the real window host while the
// vehicle drives: offscreen, then in a real window when there is a display.
// Every frame is finished before it counts, so no frames queue in the driver.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "platform/host/window_host.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/sandbox_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
using plat::WindowHost;

constexpr double kWarmUpSeconds = 1.0;
constexpr double kMeasuredSeconds = 8.0;
constexpr int kSandboxIndex = 90;

// What one call of measure collects. The frame times give percentiles of single frames, while the
// counts per second give a rate that one slow frame barely changes.
struct Measurement {
  std::vector<double> frameMs;
  std::vector<double> framesPerWindow;  // frames finished in each whole second
  double cores = 0.0;
};

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Must follow the opening of the scene, since it looks for the vehicle there; without one it does
// nothing. The input is set once and not renewed while frames are measured.
void driveOnCode(plat::Runtime& runtime) {
  if (auto* vehicle = runtime.findObjectOfType<plat::VehicleController>()) {
    vehicle->inputSource = plat::InputSource::code;
    vehicle->setInput({.throttle = 0.7f, .steer = 0.1f});
  }
}

Measurement measure(WindowHost& host) {
  // These frames run before the first CPU reading, so neither their time nor their work is
  // counted.
  for (const auto start = Clock::now(); since(start) < kWarmUpSeconds;) host.runFrame();
  Measurement m;
  const double cpuBefore = bench::cpuSeconds();
  const auto start = Clock::now();
  // Each frame is timed from the end of the one before, so the bookkeeping in between is counted
  // too and the times leave no gaps.
  auto frameStart = start;
  while (since(start) < kMeasuredSeconds) {
    host.runFrame();
    const auto end = Clock::now();
    m.frameMs.push_back(std::chrono::duration<double, std::milli>(end - frameStart).count());
    // The cast drops the fraction: a frame that ends at 3.7 s belongs to window 3.
    const auto window =
        static_cast<std::size_t>(std::chrono::duration<double>(end - start).count());
    // The last frame can end after 8 s, in a second that is never completed. It stays in frameMs
    // but is not counted in a window.
    if (window < static_cast<std::size_t>(kMeasuredSeconds)) {
      // Windows only grow, so this never drops a count. A second in which no frame ended is filled
      // with 0, as when one frame ends at 2.9 s and the next at 4.1 s.
      m.framesPerWindow.resize(window + 1, 0.0);
      m.framesPerWindow[window] += 1.0;
    }
    frameStart = end;
  }
  // CPU seconds per second of wall time: 12 s of CPU over 8 s is 1.5 cores.
  m.cores = (bench::cpuSeconds() - cpuBefore) / since(start);
  return m;
}

// The sandbox in a fresh runtime, drawn by a host opened with the video driver asked for.
template <class Report>
void runSandbox(const char* videoDriver, Report report) {
  if (videoDriver)
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  plat::Runtime runtime;
  plat::PhysicsWorld physics(runtime);
  plat::UiSystem ui(runtime);
  auto host = bench::openTimingHost("render");
  if (host->headless()) return;
  host->attach(runtime);
  runtime.registerScene(kSandboxIndex, "sandbox", sandboxScene({.music = false}));
  runtime.openScene(kSandboxIndex);
  driveOnCode(runtime);
  report(measure(*host));
}

void run() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  runSandbox("offscreen", [](const Measurement& m) {
    bench::report("render fps median", bench::median(m.framesPerWindow));
    bench::report("render frame ms p95", bench::percentile(m.frameMs, 0.95));
    bench::report("render cores", m.cores);
    // Reported before the window run starts, so the peak does not include it.
    bench::report("render peak rss mib", bench::peakRssMiB());
  });
  if (!bench::displayPresent()) return;
  runSandbox(nullptr, [](const Measurement& m) {
    bench::report("window fps median", bench::median(m.framesPerWindow));
  });
}

const bool registered = bench::registerBench("render", run);

}  // namespace
