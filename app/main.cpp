#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <thread>

#include <SDL.h>

#include "app/content_check.h"
#include "app/data_folder.h"
#include "app/demo_autopilot.h"
#include "app/display_choices.h"
#include "app/game_session.h"
#include "app/lookbook.h"
#include "app/options.h"
#include "app/sample_command.h"
#include "app/script_extensions.h"
#include "app/stop_signals.h"
#include "bench/bench.h"
#include "platform/automation/scenario_runner.h"
#include "platform/core/app_services.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/host/window_host.h"
#include "platform/store/sqlite_store.h"
#include "scenes/sandbox_scene.h"

namespace {

using plat::WindowHost;
using plat::WindowOptions;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::uint32_t kScriptRandomSeed = 4;
// Without a window the demo plays this long unless --frames says otherwise.
constexpr long kHeadlessDemoFrames = 100 * 60;
// The window's icon: the desktop scales it for task bars and switchers.
constexpr int kWindowIconPx = 128;
// The sandbox is no scene of the game; it gets an index of its own.
constexpr int kSandboxScene = 90;
constexpr int kSampleScene = 91;

int runBenchmark(const std::string& name, plat::RenderQuality quality) {
  if (bench::runBench(name, quality)) return app::kExitOk;
  std::fprintf(stderr, "no benchmark named %s; there are:", name.c_str());
  for (const auto& n : bench::benchNames()) std::fprintf(stderr, " %s", n.c_str());
  std::fprintf(stderr, "\n");
  return app::kUsageError;
}

std::optional<std::filesystem::path> dataFolderFor(const app::Options& o) {
  if (!o.dataDir.empty()) return std::filesystem::path(o.dataDir);
  // A sample never writes into the player's own save.
  if (!o.script.empty() || !o.sample.empty()) return app::freshTemporaryFolder();
  return app::userDataFolder();
}

// The whole script, or nothing with the reason printed: a folder or a file that cannot be
// read is no script that passed.
std::optional<std::string> readScript(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    std::fprintf(stderr, "cannot read the script %s: it is a folder\n", file.c_str());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    std::fprintf(stderr, "cannot read the script %s: %s\n", file.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  return text;
}

// Links open in the system browser through SDL in a window; without one
// (the headless demo) they are only written to the log.
void openLinksWith(bool window) {
  if (window) {
    plat::App::setLinkOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    return;
  }
  plat::App::setLinkOpener([](const std::string& url) {
    plat::Log::info("link opened: " + url);
    return true;
  });
}

// The runner records the links a script makes the game open.
int runScript(app::GameSession& session, const std::string& text) {
  std::istringstream script(text);
  plat::automation::ScenarioRunner runner(session.runtime(), session.store());
  app::addGameScriptExtensions(runner, session.ads().control());
  const auto result = runner.run(script);
  if (result.ok) {
    std::printf("script passed: %d lines\n", result.lineNumber);
    // A run whose progress did not reach its save has not done what it showed.
    session.store().save();
    if (!session.store().hasPendingWrites()) return app::kExitOk;
    std::fprintf(stderr, "store: %s could not save the changes of this run; they are not in it\n",
                 (session.dataFolder() / "progress.db").c_str());
    return app::kExitFailed;
  }
  std::fprintf(stderr, "script failed at line %d: %s\n  found: %s\n", result.lineNumber,
               result.line.c_str(), result.found.c_str());
  return app::kExitFailed;
}

// On the steady clock, which every process of this machine shares.
void reportFirstFrame(const app::Options& o) {
  if (!o.reportFirstFrame) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first frame at ns: %lld\n",
              static_cast<long long>(std::chrono::nanoseconds(now).count()));
  std::fflush(stdout);
}

// The same loop as with a window at a fixed frame time; paced to the wall
// clock like a real device unless asked to run as fast as it can. A stop
// signal ends it as the player's quit would.
int runHeadless(app::GameSession& session, const app::Options& o, long frames) {
  using clock = std::chrono::steady_clock;
  const auto frameTime =
      std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrameSeconds));
  auto next = clock::now();
  plat::Runtime& rt = session.runtime();
  app::catchStopSignals();
  for (long i = 0; i < frames && !rt.quitRequested(); ++i) {
    if (app::stopRequested()) {
      rt.quit();
      break;
    }
    rt.frame(kFrameSeconds);
    if (i == 0) reportFirstFrame(o);
    next += frameTime;
    if (!o.unpaced) std::this_thread::sleep_until(next);
  }
  std::printf("headless run ended after %.1f s of game time in scene %d\n", rt.time().time,
              rt.activeScene());
  return 0;
}

int runWindowed(WindowHost& host, const app::Options& o) {
  if (!host.runFrame()) return 0;
  reportFirstFrame(o);
  if (!o.frames) return host.run();
  for (long i = 1; i < *o.frames && host.runFrame(); ++i) {
  }
  return 0;
}

// A screenshot run that wrote no picture failed, whatever else went well.
int checkScreenshot(const WindowHost& host, const plat::Runtime& rt, const app::Options& o,
                    int exitCode) {
  if (o.screenshot.empty() || host.screenshotSaved()) return exitCode;
  std::fprintf(stderr,
               "no screenshot written to %s: the run ended after %.2f s of game time, "
               "--at asked for %.2f s\n",
               o.screenshot.c_str(), rt.time().realTime, o.screenshotAtSeconds);
  return exitCode == app::kExitOk ? app::kExitFailed : exitCode;
}

WindowOptions windowOptions(const app::Options& o, app::DisplayChoices& display,
                            const std::filesystem::path& dataFolder) {
  const plat::DisplaySettings& settings = display.forThisRun();
  WindowOptions w;
  w.frameCapFps = settings.fpsCap;
  w.vsync = settings.vsync;
  w.fullscreen = settings.fullscreen;
  w.widthPx = settings.windowWidthPx;
  w.heightPx = settings.windowHeightPx;
  w.fullscreenToggled = [&display](bool on) { display.fullscreenToggled(on); };
  w.quality = settings.quality;
  w.finishFrames = o.reportFirstFrame;
  w.iconFile = plat::iconFile(kWindowIconPx);
  w.screenshotFile = o.screenshot;
  w.screenshotAtSeconds = o.screenshotAtSeconds;
  // F12 shots go beside the save data, not wherever the game was started from.
  w.screenshotFolder = dataFolder;
  return w;
}

// With a display the game opens its window; without one (or with --headless)
// it plays the headless demo, where full-screen ads close themselves.
// The window's renderer is attached before the first scene is built, so that
// scene's vehicle pictures are drawn too.
int play(app::GameSession& session, WindowHost* host, const app::Options& o, int firstScene,
         app::DisplayChoices& display) {
  if (host && (!host->headless() || !o.screenshot.empty())) {
    host->attach(session.runtime());
    host->showAds(session.ads());
    openLinksWith(true);
    if (!session.start(firstScene)) return app::kExitNoScene;
    const int exitCode = checkScreenshot(*host, session.runtime(), o, runWindowed(*host, o));
    const plat::WindowSizePx size = host->windowedSizePx();
    display.windowClosedAt(size.widthPx, size.heightPx);
    return exitCode;
  }
  if (!session.start(firstScene)) return app::kExitNoScene;
  if (!o.sample.empty())
    return runHeadless(session, o, o.frames.value_or(app::sampleFrames(o.sample)));
  session.ads().control().setAutoClose(true);
  openLinksWith(false);
  app::DemoAutopilot autopilot(session.runtime(), app::demoSteps());
  return runHeadless(session, o, o.frames.value_or(kHeadlessDemoFrames));
}

// Null while another running copy of the game uses the folder; the store says so.
std::unique_ptr<app::GameSession> openSession(const std::filesystem::path& dataFolder) {
  auto store = plat::openProgressStore(dataFolder);
  if (!store) return nullptr;
  return std::make_unique<app::GameSession>(dataFolder, std::move(store));
}

int runGame(const app::Options& options, const std::filesystem::path& dataFolder,
            const std::optional<std::string>& script) {
  // With a window to come, the game's state is built on a thread of its own
  // while the window and its GL context are made.
  const bool window = !script && !options.headless;
  auto building =
      std::async(window ? std::launch::async : std::launch::deferred, openSession, dataFolder);
  std::unique_ptr<app::GameSession> session;  // outlives the host, which holds its runtime
  // Only the player's own window runs read and write the player's settings file: a
  // screenshot or the startup benchmark's runs look the same on every machine.
  const bool playersWindow = window && options.screenshot.empty() && !options.reportFirstFrame;
  app::DisplayChoices display(options, plat::assetPath("settings.json"),
                              playersWindow
                                  ? app::userSettingsFile().value_or(std::filesystem::path())
                                  : std::filesystem::path());
  if (options.saveSettings) display.saveFlags();
  const auto host =
      window ? WindowHost::open(windowOptions(options, display, dataFolder)) : nullptr;
  session = building.get();
  if (!session) return app::kExitSaveUnusable;
  plat::App::setDevelopmentBuild(options.devBuild);
  // A script gives the same result every run, so the game's random numbers repeat too.
  if (script) plat::App::seedRandom(kScriptRandomSeed);
  int firstScene = options.scene;
  if (options.sandbox) {
    session->runtime().registerScene(kSandboxScene, "sandbox",
                                     sandboxScene({.vehicleNumber = options.vehicle}));
    firstScene = kSandboxScene;
  }
  if (!options.sample.empty() &&
      app::registerSample(session->runtime(), options.sample, kSampleScene))
    firstScene = kSampleScene;
  if (!script) return play(*session, host.get(), options, firstScene, display);
  if (!session->start(firstScene)) return app::kExitNoScene;
  return runScript(*session, *script);
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (const auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
  plat::Log::setEchoLevel(options.logLevel);
  // A benchmark measures the shipped choices, whatever the player's file holds.
  if (!options.bench.empty())
    return runBenchmark(
        options.bench,
        app::DisplayChoices(options, plat::assetPath("settings.json"), {}).forThisRun().quality);
  if (options.checkContent)
    return app::checkContent(options.checkContent->empty()
                                 ? plat::assetsDir()
                                 : std::filesystem::path(*options.checkContent),
                             options.prove);
  if (!options.lookbook.empty()) return app::runLookbook(options.lookbook);
  if (options.sample == app::kSampleList) return app::listSamples();

  std::optional<std::string> script;
  if (!options.script.empty() && !(script = readScript(options.script))) return app::kUsageError;

  const auto dataFolder = dataFolderFor(options);
  if (!dataFolder) {
    std::fprintf(stderr, "no folder for save data could be made\n");
    return app::kExitSaveUnusable;
  }
  plat::Log::debug("content folder: " + plat::assetsDir().string());
  plat::Log::debug("save data folder: " + dataFolder->string());
  const int exitCode = runGame(options, *dataFolder, script);
  // A script's or a sample's own temporary data goes when the run ends.
  if (options.dataDir.empty() && (!options.script.empty() || !options.sample.empty())) {
    std::error_code ignored;
    std::filesystem::remove_all(*dataFolder, ignored);
  }
  return exitCode;
}
