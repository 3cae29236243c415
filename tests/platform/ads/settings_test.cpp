/*
 * Writes small JSON files into a temporary folder and checks the settings read from them together
 * with the warnings logged. A bad or missing field costs one warning and falls back to its own
 * default while the other fields are still read; a file that cannot be used at all gives a single
 * warning and the defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ads/simulation_settings.h"
#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace plat::ads;

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    plat::Log::setEchoLevel(plat::LogLevel::error);
    // The log is shared by the whole process and warnings() reads it from the start, so old lines
    // must go first.
    plat::Log::clear();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // settings are read.
  void write(const std::string& text) { std::ofstream(path) << text; }
  static std::vector<std::string> warnings() {
    std::vector<std::string> texts;
    for (const auto& line : plat::Log::linesSince(0))
      if (line.level == plat::LogLevel::warning) texts.push_back(line.text);
    return texts;
  }
  test_support::TempFolder folder;
  // Built from folder, so it has to be declared after it.
  std::filesystem::path path = folder.path() / "ads_settings_test.json";
};

TEST_F(SettingsTest, GoodFileIsReadWithoutWarnings) {
  write(R"({"adSimulation": {"minLatencySeconds": 0.1, "maxLatencySeconds": 0.2, "fillRate": 0.5,
            "rewardSeconds": 3, "admobFails": true, "applovinFails": false}})");
  const SimulationSettings s = readSimulationSettings(path);
  EXPECT_DOUBLE_EQ(s.minLatencySeconds, 0.1);
  EXPECT_DOUBLE_EQ(s.maxLatencySeconds, 0.2);
  EXPECT_DOUBLE_EQ(s.fillRate, 0.5);
  EXPECT_DOUBLE_EQ(s.rewardSeconds, 3.0);
  EXPECT_TRUE(s.admobFails);
  EXPECT_FALSE(s.applovinFails);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsTest, BadFieldsKeepDefaultsAndAreNamed) {
  // Four faults and so four warnings: text for a number, 1.7 above the limit of 1, the number 1
  // for a boolean, and applovinFails left out. The other two fields are valid and cause none.
  write(R"({"adSimulation": {"minLatencySeconds": "soon", "maxLatencySeconds": 1.5,
            "fillRate": 1.7, "rewardSeconds": 5, "admobFails": 1}})");
  const SimulationSettings s = readSimulationSettings(path);
  const SimulationSettings defaults;
  EXPECT_DOUBLE_EQ(s.minLatencySeconds, defaults.minLatencySeconds);
  EXPECT_DOUBLE_EQ(s.fillRate, defaults.fillRate);
  EXPECT_FALSE(s.admobFails);
  const auto w = warnings();
  // An assert, because the lines below index into the list.
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0],
            "ads_settings_test.json: adSimulation.minLatencySeconds is \"soon\": must be a number "
            "from 0 to 60; default 0.3 used");
  EXPECT_NE(w[1].find("adSimulation.fillRate is 1.7: must be a number from 0 to 1"),
            std::string::npos);
  EXPECT_NE(w[2].find("adSimulation.admobFails is 1: must be true or false"), std::string::npos);
  EXPECT_NE(w[3].find("adSimulation.applovinFails is missing"), std::string::npos);
}

TEST_F(SettingsTest, AFileThatCannotBeUsedWarnsOnceAndUsesDefaults) {
  // In turn: no file, a folder in its place, broken syntax, and a number beyond the range of a
  // double, which ends near 1.8e308.
  const std::function<void()> makers[] = {
      [] {},
      [&] { std::filesystem::create_directory(path); },
      [&] { write("{ not json"); },
      [&] { write(R"({"adSimulation": {"fillRate": 1e400}})"); },
  };
  for (const auto& make : makers) {
    // remove_all also clears away the folder made by the second case, which would block the write
    // in the third.
    std::filesystem::remove_all(path);
    make();
    // Cleared for each case, so the single warning expected belongs to this file alone.
    plat::Log::clear();
    const SimulationSettings s = readSimulationSettings(path);
    EXPECT_DOUBLE_EQ(s.fillRate, SimulationSettings{}.fillRate);
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].rfind("ads_settings_test.json: ", 0), 0u) << w[0];
  }
}

}  // namespace
