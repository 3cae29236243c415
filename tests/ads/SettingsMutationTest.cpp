/*
 * Writes altered copies of the shipped settings.json to a temporary folder and runs the
 * simulation, ad and display readers over each. Whatever the text, the simulation and display
 * values must stay within their limits, and each log line must begin with the file's name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/DataCountainer.h"
#include "platform/ads/simulation_settings.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/host/display_settings.h"
#include "tests/support/json_mutations.h"
#include "tests/support/temp_folder.h"

namespace {

using plat::ads::SimulationSettings;

// Latencies must form an ordered range: a minimum of 2 s with a maximum of 1 s fails, while equal
// values pass.
bool usable(const SimulationSettings& s) {
  return s.minLatencySeconds >= 0 && s.maxLatencySeconds >= s.minLatencySeconds &&
         s.maxLatencySeconds <= 60 && s.fillRate >= 0 && s.fillRate <= 1 && s.rewardSeconds >= 0 &&
         s.rewardSeconds <= 600;
}

bool windowSide(int px) {
  return px >= plat::kMinWindowSidePx && px <= plat::kMaxWindowSidePx;
}

// Every reader of the settings file, on thousands of hostile variants of it.
TEST(SettingsMutationTest, EveryMutatedFileGivesUsableSettingsAndNamesTheFile) {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  const test_support::TempFolder folder;
  const auto path = folder.path() / "settings.json";
  std::ifstream in(plat::assetPath("settings.json"));
  test_support::JsonMutations mutations(std::string(std::istreambuf_iterator<char>(in), {}), 99);
  int spoiled = 0;
  for (int i = 0; i < 3000; ++i) {
    // A new file each time: truncating one in place makes the file system flush it.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << mutations.next();
    // Cleared before the readers run, so the lines read below belong to this variant alone.
    plat::Log::clear();
    const SimulationSettings simulation = plat::ads::readSimulationSettings(path);
    // The result is not examined; this reader is held to returning and to the form of its log
    // lines.
    readAdSettings(path);
    const plat::DisplaySettings display = plat::readDisplaySettings(path);
    ASSERT_TRUE(usable(simulation)) << "variant " << i;
    ASSERT_TRUE(display.fpsCap >= 0 && display.fpsCap <= plat::kMaxFpsCap) << "variant " << i;
    ASSERT_TRUE(windowSide(display.windowWidthPx) && windowSide(display.windowHeightPx))
        << "variant " << i;
    const auto lines = plat::Log::linesSince(0);
    // Counts variants, not lines: three complaints about one file add 1.
    spoiled += lines.empty() ? 0 : 1;
    for (const plat::LogLine& line : lines)
      ASSERT_EQ(line.text.rfind("settings.json: ", 0), 0u) << "variant " << i << ": " << line.text;
  }
  // More than half of the 3000 variants must draw a complaint, or the range checks would mostly be
  // run on valid files.
  EXPECT_GT(spoiled, 1500) << "most variants must be ones the readers have to refuse";
}

}  // namespace
