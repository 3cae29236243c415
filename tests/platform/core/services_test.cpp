/*
 * Checks the services around the game loop: calls by text name, web links, random numbers, the
 * log, scaled time and the search for the assets folder. App, Log and Operations are reached
 * through static calls, so the App tests keep a Runtime alive to hold their settings, and the log
 * test reads only from a mark onwards. The time tests feed frames of 1/60 s and count fixed steps,
 * 50 to a scaled second. The assets tests change an environment variable or build small folder
 * trees.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/app_services.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/runtime.h"
#include "tests/support/temp_folder.h"

namespace {
class Panel : public plat::Behaviour {
 public:
  int opened = 0;
  std::string last;
  void open() { ++opened; }
  void named(const std::string& arg) { last = arg; }
};

struct StepCounter : plat::FrameSystem {
  int steps = 0;
  void stepPhysics(double) override { ++steps; }
};
}  // namespace

TEST(Operations, CallTheLiveInstanceByClassAndName) {
  plat::Runtime rt;
  // Registering needs no Panel to exist. The instance is looked up at each call, which is why the
  // same name fails before the object is created and succeeds after.
  plat::Operations::add<Panel>("open", &Panel::open);
  plat::Operations::add<Panel>("named", &Panel::named);
  std::string error;
  EXPECT_FALSE(plat::Operations::call(rt, "Panel.open", "", error));
  EXPECT_NE(error.find("no live instance"), std::string::npos);

  auto& p = rt.createObject("panel")->addBehaviour<Panel>();
  EXPECT_TRUE(plat::Operations::call(rt, "Panel.open", "", error));
  EXPECT_TRUE(plat::Operations::call(rt, "Panel.named", "7", error));
  EXPECT_EQ(p.opened, 1);
  EXPECT_EQ(p.last, "7");
  EXPECT_FALSE(plat::Operations::call(rt, "Panel.missing", "", error));
}

TEST(AppServices, OnlyPlainWebLinksAreOpened) {
  plat::Runtime runtime;
  std::vector<std::string> opened;
  plat::App::setLinkOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  // Refused are other schemes, a scheme with no host after it, and web links spoilt by a shell
  // substitution with a newline, a space or a leading dash.
  for (const Case c : {Case{"https://example.com/privacy", true}, Case{"http://example.com", true},
                       Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                       Case{"https://", false}, Case{"https://a.com/$(reboot)\n", false},
                       Case{"https://a.com/ b", false}, Case{"-https://a.com", false}}) {
    EXPECT_EQ(plat::App::openLink(c.url), c.opens) << c.url;
  }
  // The opener ran for the two accepted links alone, so a refused link is stopped before it gets
  // there.
  EXPECT_EQ(opened.size(), 2u);
}

TEST(AppServices, RandomRangeStaysInsideAndEmptyRangeGivesTheMinimum) {
  plat::Runtime runtime;
  plat::App::seedRandom(42);
  for (int i = 0; i < 1000; ++i) {
    // The upper end is exclusive: (0, 9) yields 0 to 8. An empty range such as (5, 5) has no such
    // value and returns its minimum.
    const int v = plat::App::randomRange(0, 9);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 9);
  }
  EXPECT_EQ(plat::App::randomRange(5, 5), 5);
}

// A test or a second run never inherits the last one's seed, flag or link opener.
TEST(AppServices, GeneratorFlagAndLinkOpenerBelongToTheRuntime) {
  std::vector<int> drawn;
  {
    // The inner scope destroys this runtime before the second one is made; the flag must be gone
    // by then, and the same seed must give the same eight draws again.
    plat::Runtime first;
    plat::App::seedRandom(7);
    for (int i = 0; i < 8; ++i) drawn.push_back(plat::App::randomRange(0, 1000));
    plat::App::setDevelopmentBuild(true);
    EXPECT_TRUE(plat::App::isDevelopmentBuild());
  }
  plat::Runtime second;
  EXPECT_FALSE(plat::App::isDevelopmentBuild());
  plat::App::seedRandom(7);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(plat::App::randomRange(0, 1000), drawn[i]) << i;
  int opened = 0;
  plat::App::setLinkOpener([&opened](const std::string&) { return ++opened > 0; });
  EXPECT_TRUE(plat::App::openLink("https://example.com"));
  EXPECT_EQ(opened, 1);
}

TEST(Log, KeepsLinesInOrderFromAnyThread) {
  plat::Log::setEcho(false);
  // The log is shared by the whole process, so lines written by earlier tests are skipped by their
  // count.
  const auto mark = plat::Log::count();
  std::thread t([] { plat::Log::warning("from worker"); });
  // Without the join the two lines could arrive in either order.
  t.join();
  plat::Log::error("from main");
  const auto lines = plat::Log::linesSince(mark);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "from worker");
  EXPECT_EQ(lines[1].level, plat::LogLevel::error);
  plat::Log::setEcho(true);
}

TEST(TimeScale, FreezesScaledClockAndFixedSteps) {
  plat::Runtime rt;
  StepCounter counter;
  rt.addSystem(counter);
  for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60.0);
  // 60 frames of 1/60 s make 1 s, which holds 50 fixed steps of 0.02 s.
  EXPECT_EQ(counter.steps, 50);
  rt.setTimeScale(0.0);
  const double frozen = rt.time().time;
  for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60.0);
  EXPECT_EQ(counter.steps, 50);
  // Exact equality is right here: a frozen clock has nothing added to it, so no rounding creeps
  // in.
  EXPECT_EQ(rt.time().time, frozen);
  EXPECT_NEAR(rt.time().realTime, 2.0, 1e-9);
  // A negative scale is clamped to 0, so scaled time cannot run backwards.
  rt.setTimeScale(-3.0);
  EXPECT_EQ(rt.time().timeScale, 0.0);
  // The runtime works on this very object, and counter, declared later, is destroyed before rt; it
  // has to be taken out first.
  rt.removeSystem(counter);
}

// A hold from outside stops scaled time whatever the scale; the scale the game
// sets meanwhile is kept and runs once the last of several holds has ended.
TEST(TimeHold, StopsScaledTimeUntilTheLastHoldEndsThenRunsTheGamesScale) {
  plat::Runtime rt;
  StepCounter counter;
  rt.addSystem(counter);
  const auto run = [&rt](int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(1.0 / 60.0);
  };
  rt.holdTime(plat::AppHold::fullScreenAd, true);
  rt.holdTime(plat::AppHold::background, true);
  rt.setTimeScale(0.5);
  run(60);
  rt.holdTime(plat::AppHold::fullScreenAd, false);
  // Ending the same hold twice must not use up the background hold: holds are told apart by their
  // reason, not merely counted.
  rt.holdTime(plat::AppHold::fullScreenAd, false);
  run(60);
  EXPECT_TRUE(rt.timeHeld());
  EXPECT_EQ(rt.time().time, 0.0);
  EXPECT_EQ(rt.time().deltaTime, 0.0);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_EQ(rt.time().timeScale, 0.5) << "the game's scale reads as it set it";
  EXPECT_NEAR(rt.time().realTime, 2.0, 1e-9);
  rt.holdTime(plat::AppHold::background, false);
  run(120);
  EXPECT_FALSE(rt.timeHeld());
  // 120 frames at scale 0.5 give 120/60 * 0.5 = 1.0 s, hence 50 steps. The 120 held frames before
  // them moved only real time.
  EXPECT_NEAR(rt.time().time, 1.0, 1e-9);
  EXPECT_EQ(counter.steps, 50);
  rt.removeSystem(counter);
}

TEST(Assets, EnvironmentOverridesAndOtherwiseTheShippedFolderIsFound) {
  ASSERT_EQ(setenv("OFFROAD_ASSETS", "/usr/share/offroad", 1), 0);
  EXPECT_EQ(plat::assetsDir(), std::filesystem::path("/usr/share/offroad"));
  // The icon path follows from the assets folder: its parent, /usr/share, also holds the icons
  // tree.
  EXPECT_EQ(plat::iconFile(64), "/usr/share/icons/hicolor/64x64/apps/offroad.png");
  ASSERT_EQ(unsetenv("OFFROAD_ASSETS"), 0);
  EXPECT_TRUE(std::filesystem::exists(plat::assetsDir() / "vehicles.json"));
}

// Content is found from where the executable is, never from where it was built.
TEST(Assets, InstalledAndBuildTreeLayoutsAreFoundFromTheExecutable) {
  ASSERT_EQ(unsetenv("OFFROAD_ASSETS"), 0);
  test_support::TempFolder folder;
  const auto root = folder.path();
  // Writes the settings.json that makes a folder count as content, so a folder created without
  // this helper is one the search should pass over.
  const auto make = [](const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << "{}";
  };
  make(root / "usr/share/offroad");
  EXPECT_EQ(plat::assetsDirFor(root / "usr/bin"), root / "usr/share/offroad");
  make(root / "checkout/assets");
  std::filesystem::create_directories(root / "checkout/build/release/app");
  // The content lies three levels above the executable's folder, so the search has to climb
  // through release and build to checkout.
  EXPECT_EQ(plat::assetsDirFor(root / "checkout/build/release/app"), root / "checkout/assets");
  // A folder named assets without the content in it does not count.
  std::filesystem::create_directories(root / "checkout/build/assets");
  EXPECT_EQ(plat::assetsDirFor(root / "checkout/build/release/app"), root / "checkout/assets");
  // A build tree outside the checkout links share/offroad to its content.
  make(root / "elsewhere/share/offroad");
  std::filesystem::create_directories(root / "elsewhere/tests/platform/core");
  EXPECT_EQ(plat::assetsDirFor(root / "elsewhere/tests/platform/core"),
            root / "elsewhere/share/offroad");
  std::filesystem::create_directories(root / "empty/bin");
  // When no level has content, the answer is an assets folder beside the executable, returned
  // although it does not exist.
  EXPECT_EQ(plat::assetsDirFor(root / "empty/bin"), root / "empty/bin/assets");
}
