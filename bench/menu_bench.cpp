// `offroad --bench menu`: scene 1 from the load request to its first frame,
// drawn to its end at 1280×720 (offscreen when there is no display), and the
// median cost of a headless frame with the garage shown: the scene's own work.
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "platform/ads/networks.h"
#include "platform/ads/scripted_admob.h"
#include "platform/ads/scripted_applovin.h"
#include "platform/analytics/recording_client.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/host/window_host.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "scenes/registry.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStartScene = 91;
constexpr int kMenuScene = 1;
constexpr int kMeasuredFrames = 600;

constexpr int kWarmUpFrames = 60;

// From the empty scene to the end of the frame that built scene 1 and drew it.
double loadMs(plat::Runtime& runtime, plat::WindowHost& host) {
  runtime.registerScene(kStartScene, "empty", [](plat::Runtime&) {});
  runtime.openScene(kStartScene);
  host.runFrame();
  const auto requested = Clock::now();
  runtime.loadSceneAsync(kMenuScene);
  while (runtime.activeScene() != kMenuScene) host.runFrame();
  return std::chrono::duration<double, std::milli>(Clock::now() - requested).count();
}

double frameUs(plat::Runtime& runtime, plat::WindowHost& host) {
  runtime.openScene(kMenuScene);
  for (int i = 0; i < kWarmUpFrames; ++i) host.runFrame();
  std::vector<double> frames;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto start = Clock::now();
    host.runFrame();
    frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return bench::median(frames);
}

// A returning player coming home from a level: the garage opens at once. The
// game's scenes and services live as long as this.
struct Menu {
  Menu() {
    plat::Prefs::use(&store);
    plat::analytics::Analytics::use(&analytics);
    plat::ads::Networks::use(&admob, &applovin);
    store.setInt("namescreen", 1);
    store.setInt("appOpen", 1);
    store.setInt("garageBtn", 1);
    scenes::registerGameScenes(runtime);
  }
  ~Menu() {
    plat::ads::Networks::use(nullptr, nullptr);
    plat::analytics::Analytics::use(nullptr);
    plat::Prefs::use(nullptr);
  }
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  plat::MemoryStore store;
  plat::analytics::RecordingClient analytics;
  plat::ads::ScriptedAdmob admob;
  plat::ads::ScriptedApplovin applovin;
  plat::Runtime runtime;
  plat::PhysicsWorld physics{runtime};
  plat::UiSystem ui{runtime};
};

void run() {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  if (!bench::displayPresent()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    Menu menu;
    auto host = bench::openTimingHost("menu");
    host->attach(menu.runtime);
    bench::report("menu load ms", loadMs(menu.runtime, *host));
  }
  Menu menu;
  plat::WindowOptions options;
  options.headless = true;
  options.frameCapFps = 0;
  options.fixedStepSeconds = 1.0 / 60.0;
  auto host = plat::WindowHost::open(options);
  host->attach(menu.runtime);
  bench::report("menu frame us", frameUs(menu.runtime, *host));
}

const bool registered = bench::registerBench("menu", run);

}  // namespace
