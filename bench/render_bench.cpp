// The driving sandbox at 1280×720, drawn offscreen through the real window
// host for 600 frames while the vehicle drives.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/bench.h"
#include "platform/core/log.h"
#include "platform/host/window_host.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/sandbox_scene.h"

namespace {

using plat::WindowHost;
using plat::WindowOptions;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;
constexpr int kSandboxIndex = 90;

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[i];
}

void driveOnCode(plat::Runtime& runtime) {
  if (auto* vehicle = runtime.findObjectOfType<plat::VehicleController>()) {
    vehicle->inputSource = plat::InputSource::code;
    vehicle->setInput({.throttle = 0.7f, .steer = 0.1f});
  }
}

void run() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::Runtime runtime;
  plat::PhysicsWorld physics(runtime);
  plat::UiSystem ui(runtime);
  WindowOptions options;
  options.vsync = false;
  options.frameCapFps = 0;
  options.fixedStepSeconds = 1.0 / 60.0;
  auto host = WindowHost::open(options);
  if (host->headless()) {
    plat::Log::error("render bench: no GL context, nothing measured");
    return;
  }
  host->attach(runtime);
  SandboxOptions sandbox;
  sandbox.music = false;
  runtime.registerScene(kSandboxIndex, "sandbox", sandboxScene(sandbox));
  runtime.openScene(kSandboxIndex);
  driveOnCode(runtime);
  for (int i = 0; i < kWarmUpFrames; ++i) host->runFrame();

  std::vector<double> fps, drawMs;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    host->runFrame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fps.push_back(1.0 / seconds);
    drawMs.push_back(host->renderer()->lastStats().cpuMs);
  }
  bench::report("render fps median", percentile(fps, 0.5));
  bench::report("render fps p5", percentile(fps, 0.05));
  bench::report("draw cpu ms median", percentile(drawMs, 0.5));
}

const bool registered = bench::registerBench("render", run);

}  // namespace
