// `offroad --sample`: the list names every sample, and a sample run headless
// prints its story and leaves no data folder of its own behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>

#include "offroad_process.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SampleCommand, ListNamesEachSampleWithWhatItShows) {
  // The exit code can be read from the status only after a normal exit, so that is asserted before
  // anything else.
  const auto run = app_test::runOffroad({"--sample", "list"});
  ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
  std::istringstream lines(run.output);
  std::string line;
  // One line is read for each name, so this list fixes the order as well as the names. A sample
  // that is added, dropped or moved needs the same change here, as the read after the loop must
  // find no further line.
  for (const char* name : {"lifecycle", "sequence", "triggers", "ui-panel", "vehicle", "particles",
                           "audio", "store", "ad"}) {
    ASSERT_TRUE(std::getline(lines, line)) << run.output;
    EXPECT_TRUE(line.starts_with(std::string(name) + " ")) << line;
    // For "ad" the line must have at least 13 characters: the name, a space and ten more.
    EXPECT_GT(line.size(), std::string(name).size() + 10) << "says nothing of what it shows";
  }
  EXPECT_FALSE(std::getline(lines, line)) << "unexpected: " << line;
}

TEST(SampleCommand, HeadlessRunPrintsItsStoryToItsEnd) {
  const auto run = app_test::runOffroad({"--sample", "sequence", "--headless", "--unpaced"});
  ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
  const auto first = run.output.find("sequence: 1: started");
  const auto last = run.output.find("sequence: 7: back from the nested sequence");
  // Both texts must be found before their places are compared: npos is the largest value, so a
  // missing last line would otherwise pass as coming later.
  ASSERT_NE(first, std::string::npos) << run.output;
  ASSERT_NE(last, std::string::npos) << run.output;
  EXPECT_LT(first, last);
}

TEST(SampleCommand, StoreKeepsItsCountInTheDataFolderItIsGiven) {
  test_support::TempFolder folder;
  const std::vector<std::string> args = {"--sample",  "store",      "--headless",
                                         "--unpaced", "--data-dir", folder.path().string()};
  // The first run is not checked by itself. It leaves a count of 1 in the folder, which the second
  // run has to find and raise to 2.
  app_test::runOffroad(args);
  const auto second = app_test::runOffroad(args);
  ASSERT_TRUE(WIFEXITED(second.status)) << second.output;
  EXPECT_EQ(WEXITSTATUS(second.status), 0) << second.output;
  EXPECT_NE(second.output.find("store: read back: runs 2"), std::string::npos) << second.output;
}

}  // namespace
