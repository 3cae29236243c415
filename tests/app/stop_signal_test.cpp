// A headless game told to stop by SIGTERM or SIGINT ends as a quit does: its
// save closed cleanly and exit 0; a second signal ends it at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "app/stop_signals.h"
#include "offroad_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class StopSignal : public testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsTheHeadlessRunAsAQuitAndClosesTheSave) {
  test_support::TempFolder folder;
  const auto game =
      app_test::startOffroadReading({"--headless", "--frames", "1000000", "--report-first-frame",
                                     "--data-dir", folder.path().string()});
  ASSERT_GT(game.pid, 0);
  std::string output;
  const bool started = app_test::readUntil(game.output, "first frame at ns", output);
  if (started) kill(game.pid, GetParam());
  app_test::readToEnd(game.output, output);
  close(game.output);
  int status = 0;
  waitpid(game.pid, &status, 0);
  ASSERT_TRUE(started) << output;
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("headless run ended"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(folder.path() / "progress.db"));
  EXPECT_FALSE(fs::exists(folder.path() / "progress.db-wal")) << "the store was not closed";
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignal, testing::Values(SIGTERM, SIGINT),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

// In a child of its own, since the second signal ends the process.
TEST(StopSignals, TheFirstAsksToStopAndTheSecondEndsAtOnce) {
  const pid_t child = fork();
  if (child == 0) {
    app::catchStopSignals();
    if (app::stopRequested()) _exit(10);
    raise(SIGTERM);
    if (!app::stopRequested()) _exit(11);
    raise(SIGINT);
    _exit(12);  // not reached when the second signal ended the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
}

}  // namespace
