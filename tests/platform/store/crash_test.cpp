// A process killed in the middle of its frames must leave a sound file that holds every
// frame it had committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "platform/store/sqlite_store.h"
#include "store_test_support.h"

namespace {

// Child side: one commit per frame, each acknowledged after it returned.
[[noreturn]] void writeFramesForever(const std::filesystem::path& file, int ackFd) {
  auto store = plat::SqliteStore::open(file);
  for (std::int32_t frame = 1;; ++frame) {
    store->setInt("frame" + std::to_string(frame), frame);
    store->setInt("lastFrame", frame);
    store->setString("padding", std::string(static_cast<std::size_t>(frame % 500), 'p'));
    store->commitFrame();
    if (write(ackFd, &frame, sizeof frame) != sizeof frame) _exit(1);
    store->setInt("uncommitted", frame);
  }
}

// How many acknowledgements to wait for before the kill; odd and even counts, so that
// the kill lands at different points of the writer's loop.
class StoreCrash : public testing::TestWithParam<std::int32_t> {};

TEST_P(StoreCrash, KilledWriterLeavesEveryAcknowledgedFrame) {
  const std::int32_t framesBeforeKill = GetParam();
  store_test::TempFolder folder;
  const auto file = folder.path() / "progress.db";
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(acks[0]);
    writeFramesForever(file, acks[1]);
  }
  close(acks[1]);
  std::int32_t acknowledged = 0;
  std::int32_t ack = 0;
  while (acknowledged < framesBeforeKill && read(acks[0], &ack, sizeof ack) == sizeof ack)
    acknowledged = ack;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // The child ran on while we read; the acknowledgements still in the pipe count too.
  while (read(acks[0], &ack, sizeof ack) == sizeof ack) acknowledged = ack;
  close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GE(acknowledged, framesBeforeKill);

  EXPECT_EQ(store_test::integrityOf(file), "ok");
  auto store = plat::SqliteStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_GE(store->getInt("lastFrame"), acknowledged);
  for (std::int32_t frame = 1; frame <= acknowledged; ++frame)
    ASSERT_EQ(store->getInt("frame" + std::to_string(frame)), frame) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(KillPoints, StoreCrash, testing::Values(1, 50, 301));

}  // namespace
