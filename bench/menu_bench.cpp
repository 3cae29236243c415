// `offroad --bench menu`: scene 1 from the load request to its first frame,
// drawn to its end at 1280×720 (offscreen when there is no display), and the
// median cost of a headless frame with the garage shown: the scene's own work.
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "menu/Gamemanager.h"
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
#include "shell/ProgressKeys.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStartScene = 91;
constexpr int kMenuScene = 1;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;

// From the empty scene to the end of the frame that built scene 1 and drew it.
// A returning player coming home from a level: the garage opens at once.
double loadMs(plat::Runtime& runtime, plat::WindowHost& host) {
  plat::Prefs::setInt(ProgressKeys::garageBtn, 1);
  runtime.registerScene(kStartScene, "empty", [](plat::Runtime&) {});
  runtime.openScene(kStartScene);
  host.runFrame();
  const auto requested = Clock::now();
  runtime.loadSceneAsync(kMenuScene);
  while (runtime.activeScene() != kMenuScene) host.runFrame();
  return std::chrono::duration<double, std::milli>(Clock::now() - requested).count();
}

// As a player who has seen the cut-scene arrives after choosing level 1: the
// garage panel over the lit stage, seen through the orbit camera.
bool openGarage(plat::Runtime& runtime, plat::WindowHost& host) {
  plat::Prefs::setInt(ProgressKeys::zerucutscene, 1);
  runtime.openScene(kMenuScene);
  host.runFrame();
  if (!Gamemanager::instance) return false;
  Gamemanager::instance->levelselectionfunc("1");
  for (int i = 0; i < kWarmUpFrames; ++i) host.runFrame();
  return runtime.find("garagePanel") && runtime.find("garageOrbitcam") && runtime.find("cars0");
}

double frameUs(plat::WindowHost& host) {
  std::vector<double> frames;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto start = Clock::now();
    host.runFrame();
    frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return bench::median(frames);
}

// The game's scenes and services live as long as this.
struct Menu {
  Menu() {
    runtime.services().provide<plat::ProgressStore>(store);
    runtime.services().provide<plat::analytics::AnalyticsClient>(analytics);
    plat::ads::Networks::provide(runtime, admob, applovin);
    store.setInt(ProgressKeys::namescreen, 1);
    store.setInt(ProgressKeys::appOpen, 1);
    scenes::registerGameScenes(runtime);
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

void reportLoad() {
  Menu menu;
  auto host = bench::openTimingHost("menu");
  host->attach(menu.runtime);
  bench::report("menu load ms", loadMs(menu.runtime, *host));
}

void reportFrame() {
  Menu menu;
  plat::WindowOptions options;
  options.headless = true;
  options.frameCapFps = 0;
  options.fixedStepSeconds = 1.0 / 60.0;
  auto host = plat::WindowHost::open(options);
  host->attach(menu.runtime);
  if (!openGarage(menu.runtime, *host)) {
    plat::Log::error("menu bench: the garage did not open, no frame measured");
    return;
  }
  bench::report("menu frame us", frameUs(*host));
}

void run() {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  if (!bench::displayPresent()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  reportLoad();
  reportFrame();
}

const bool registered = bench::registerBench("menu", run);

}  // namespace
