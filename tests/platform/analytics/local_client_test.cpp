/*
 * Checks the client that writes analytics events to a local file, one JSON object per line. Each
 * test works in its own temporary folder, logs through the client and reads the file back. The
 * shared journal and the log are read from a mark, since other tests may have added to them.
 */
#include "platform/analytics/local_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/event_journal.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "tests/support/temp_folder.h"

namespace plat::analytics {
namespace {

namespace fs = std::filesystem;

class LocalClientTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEchoLevel(LogLevel::error); }

  std::vector<nlohmann::json> readLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder_ / LocalClient::fileName);
    // A line that is not complete JSON makes the parser throw, so a broken line fails the test
    // instead of being skipped.
    for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
    return lines;
  }

  std::optional<DependencyStatus> checkAnswer(LocalClient& client) {
    std::optional<DependencyStatus> answer;
    client.checkAndFixDependencies([&](DependencyStatus status) { answer = status; });
    EXPECT_FALSE(answer) << "the answer must come in a later frame";
    runtime_.frame(1.0 / 60);
    return answer;
  }

  Runtime runtime_;
  // Has to stand before `folder_`, which is initialised from its path.
  const test_support::TempFolder temp_;
  fs::path folder_ = temp_.path();
};

TEST_F(LocalClientTest, AppendsOneJsonLinePerEventAcrossRuns) {
  {
    // The inner scope destroys the first client before the second opens the same folder, which
    // stands in for two runs of the game. The folder does not exist yet, so the client has to
    // create it.
    LocalClient client(folder_ / "nested");
    client.logEvent("MainMenu_PlayButtonClick_0");
  }
  LocalClient again(folder_ / "nested");
  again.logEvent("racemode_pauseButton0");
  // Points `readLines` at the subfolder the clients wrote to.
  folder_ /= "nested";

  const auto lines = readLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "MainMenu_PlayButtonClick_0");
  EXPECT_EQ(lines[1]["name"], "racemode_pauseButton0");
  const std::string time = lines[1]["time"];
  // Compares the length with a sample of the format, 24 characters with milliseconds, because the
  // actual time differs on each run.
  EXPECT_EQ(time.size(), std::string("2026-01-01T00:00:00.000Z").size()) << time;
  EXPECT_EQ(time.back(), 'Z');
}

TEST_F(LocalClientTest, NamesThatAreNotUtf8AreWrittenWithReplacementCharacters) {
  LocalClient client(folder_);
  // The byte a9 on its own is not valid UTF-8. The literal is split because a, b and c are hex
  // digits and would otherwise be read as part of the escape.
  client.logEvent(
      "admob_inter_\xa9"
      "abc");
  // A second event shows that the bad name did not stop the writing.
  client.logEvent("after");
  const auto lines = readLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "admob_inter_\uFFFDabc");
  EXPECT_EQ(lines[1]["name"], "after");
}

TEST_F(LocalClientTest, CollectionSwitchedOffWritesNothingButJournalsTheEvent) {
  LocalClient client(folder_);
  client.setAnalyticsCollectionEnabled(false);
  const std::size_t mark = EventJournal::count();
  client.logEvent("levelscene_levelfail0");
  client.setAnalyticsCollectionEnabled(true);
  client.logEvent("levelscene_levelfinish0");

  const auto lines = readLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "levelscene_levelfinish0");
  EXPECT_EQ(EventJournal::namesSince(mark),
            (std::vector<std::string>{"levelscene_levelfail0", "levelscene_levelfinish0"}));
}

TEST_F(LocalClientTest, DependencyCheckAnswersOnTheMainThreadInTheNextFrame) {
  LocalClient client(folder_);
  EXPECT_EQ(checkAnswer(client), DependencyStatus::available);
}

TEST_F(LocalClientTest, UnwritableDataFolderFailsTheCheckAndLogsOnce) {
  fs::create_directories(folder_);
  // A plain file takes the name of the data folder, so the folder cannot be created there.
  std::ofstream(folder_ / "taken") << "a file where the folder should be";
  const std::size_t mark = Log::count();
  LocalClient client(folder_ / "taken");
  client.logEvent("dropped0");

  EXPECT_EQ(checkAnswer(client), DependencyStatus::unavailablePermission);
  const auto lines = Log::linesSince(mark);
  // The lost event and the failed check together may leave one error line, and it has to name the
  // file.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::error);
  EXPECT_NE(lines[0].text.find(LocalClient::fileName), std::string::npos);
}

}  // namespace
}  // namespace plat::analytics
