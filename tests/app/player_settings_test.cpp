// Where the player's settings file is, and when a run writes it: only for what
// the player changes in the window, and for flags only when asked to keep them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/data_folder.h"
#include "app/display_choices.h"
#include "offroad_process.h"
#include "platform/core/assets.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one test, and puts it back after.
class ScopedEnv {
 public:
  // A null value unsets the variable, while "" sets it to empty; the cases below need both.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may not outlive the setenv that
    // follows.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was not set before is unset again instead of being left empty.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// One pair of environment values and the settings file they lead to; no expected value means that
// there is no place for the file.
struct Place {
  const char* name;
  const char* configHome;  // nullptr: unset
  const char* home;
  std::optional<std::string> expected;
};

void PrintTo(const Place& p, std::ostream* out) {
  *out << p.name;
}

// An unset, empty or relative configHome falls back to .config under home. The last case has a
// relative configHome and no home, so neither gives a place.
const Place kPlaces[] = {
    {"configHome", "/cfg", "/home/p", "/cfg/offroad/settings.json"},
    {"unsetConfigHome", nullptr, "/home/p", "/home/p/.config/offroad/settings.json"},
    {"emptyConfigHome", "", "/home/p", "/home/p/.config/offroad/settings.json"},
    {"relativeConfigHomeIsIgnored", "cfg", "/home/p", "/home/p/.config/offroad/settings.json"},
    {"noHomeAtAll", "cfg", nullptr, std::nullopt},
};

class SettingsFilePlace : public testing::TestWithParam<Place> {};

TEST_P(SettingsFilePlace, FollowsTheBaseDirectoryRules) {
  const Place& place = GetParam();
  const ScopedEnv config("XDG_CONFIG_HOME", place.configHome);
  const ScopedEnv home("HOME", place.home);
  const auto file = app::userSettingsFile();
  // The path is turned into a string inside the optional, so that a missing file and a wrong path
  // both compare against the table.
  EXPECT_EQ(file ? std::optional<std::string>(file->string()) : std::nullopt, place.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFilePlace, testing::ValuesIn(kPlaces),
                         [](const auto& test) { return std::string(test.param.name); });

// The data folder follows the same rule as the settings file: the relative "data" is passed over
// for .local/share under HOME.
TEST(DataFolderPlace, ARelativeDataHomeIsIgnored) {
  const ScopedEnv data("XDG_DATA_HOME", "data");
  const ScopedEnv home("HOME", "/home/p");
  EXPECT_EQ(app::userDataFolder(), fs::path("/home/p/.local/share/offroad"));
}

nlohmann::json readJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

class PlayerChoices : public testing::Test {
 protected:
  // Each call builds a new object over the same two files, which stands for another run of the
  // game.
  app::DisplayChoices choices(const app::Options& options) const {
    return app::DisplayChoices(options, plat::assetPath("settings.json"), file_);
  }
  test_support::TempFolder folder_;
  // Must stay below folder_, from which it is initialised. The "offroad" folder does not exist
  // yet, so saving has to create it.
  fs::path file_ = folder_.path() / "offroad" / "settings.json";
};

// Sets three flags, of which the size becomes two fields in the file, a width and a height.
app::Options withDisplayFlags() {
  app::Options o;
  o.fpsCap = 30;
  o.vsync = false;
  o.size = app::Options::Size{960, 540};
  return o;
}

TEST_F(PlayerChoices, FlagsHoldForTheRunAndAreKeptOnlyWhenAskedTo) {
  auto run = choices(withDisplayFlags());
  EXPECT_EQ(run.forThisRun().fpsCap, 30);
  EXPECT_FALSE(run.forThisRun().vsync);
  EXPECT_EQ(run.forThisRun().windowWidthPx, 960);
  run.windowClosedAt(960, 540);  // the size the flags gave is no change of the player's
  EXPECT_FALSE(fs::exists(file_));

  // The same flags again, now with the request to keep them; the file then holds those four fields
  // and no others.
  choices(withDisplayFlags()).saveFlags();
  EXPECT_EQ(readJson(file_), nlohmann::json::parse(R"({"fpsCap": 30, "vsync": false,
      "windowWidthPx": 960, "windowHeightPx": 540})"));
  // A run without flags reads back what the run before it saved.
  const auto later = choices(app::Options{}).forThisRun();
  EXPECT_EQ(later.fpsCap, 30);
  EXPECT_EQ(later.windowHeightPx, 540);
}

TEST_F(PlayerChoices, WhatThePlayerChangesInTheWindowIsThereNextRun) {
  {
    // The scope ends this run before the next one reads the file.
    auto run = choices(app::Options{});
    run.fullscreenToggled(true);
    // The change is in the file as soon as it is made, and alone: no other display value is
    // written along with it.
    EXPECT_EQ(readJson(file_), nlohmann::json::parse(R"({"fullscreen": true})"));
    run.windowClosedAt(1000, 100);  // dragged below the smallest size a file may hold
  }
  const auto next = choices(app::Options{}).forThisRun();
  EXPECT_TRUE(next.fullscreen);
  // The width of 1000 is kept as it was, while the height of 100 is raised to the smallest side
  // allowed.
  EXPECT_EQ(next.windowWidthPx, 1000);
  EXPECT_EQ(next.windowHeightPx, plat::kMinWindowSidePx);
  // The player changed no frame cap, so it still comes from the settings shipped with the game.
  EXPECT_EQ(next.fpsCap, plat::readDisplaySettings(plat::assetPath("settings.json")).fpsCap);
}

// With {} in place of the player's file, each of the three calls that could write must leave the
// folder empty.
TEST_F(PlayerChoices, ARunWithoutAPlayersFileWritesNothing) {
  auto run = app::DisplayChoices(withDisplayFlags(), plat::assetPath("settings.json"), {});
  run.saveFlags();
  run.fullscreenToggled(true);
  run.windowClosedAt(800, 600);
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

// The whole game: a headless run with display flags leaves the player's folder alone, and a
// window run with --save-settings writes them.
TEST(PlayerSettingsFile, OnlyAWindowRunWithSaveSettingsWritesTheFlags) {
  // Set in this process so that the games started below inherit them and need neither a screen nor
  // a sound device.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test_support::TempFolder folder;
  // Leads the game's settings file into the test's folder, away from the real one of whoever runs
  // the test.
  const ScopedEnv config("XDG_CONFIG_HOME", folder.path().c_str());
  const std::string data = (folder.path() / "data").string();
  const auto file = folder.path() / "offroad" / "settings.json";

  // Two runs with a display flag but without --save-settings, one headless and one with a window,
  // come first, so that the check after them sees a folder nobody has saved to.
  const auto headless = app_test::runOffroad(
      {"--headless", "--unpaced", "--frames", "2", "--fps-cap", "30", "--data-dir", data});
  ASSERT_TRUE(WIFEXITED(headless.status) && WEXITSTATUS(headless.status) == 0) << headless.output;
  const auto window =
      app_test::runOffroad({"--frames", "2", "--fps-cap", "30", "--data-dir", data});
  ASSERT_TRUE(WIFEXITED(window.status) && WEXITSTATUS(window.status) == 0) << window.output;
  // Looks for the folder and not just the file, so even an empty one left behind fails.
  EXPECT_FALSE(fs::exists(folder.path() / "offroad")) << headless.output << window.output;

  const auto saved = app_test::runOffroad({"--frames", "2", "--vsync", "off", "--quality", "low",
                                           "--save-settings", "--data-dir", data});
  ASSERT_TRUE(WIFEXITED(saved.status) && WEXITSTATUS(saved.status) == 0) << saved.output;
  // Just the two display flags given are in the file; --frames and --data-dir are not kept, nor is
  // the frame cap of the earlier runs.
  EXPECT_EQ(readJson(file), nlohmann::json::parse(R"({"vsync": false, "quality": "low"})"))
      << saved.output;
}

}  // namespace
