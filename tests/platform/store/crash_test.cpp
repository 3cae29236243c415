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

constexpr std::int32_t kFramesBeforeKill = 300;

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

TEST(StoreCrash, KilledWriterLeavesEveryAcknowledgedFrame) {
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
  while (acknowledged < kFramesBeforeKill &&
         read(acks[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(acknowledged, kFramesBeforeKill);

  EXPECT_EQ(store_test::integrityOf(file), "ok");
  auto store = plat::SqliteStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_GE(store->getInt("lastFrame"), acknowledged);
  for (std::int32_t frame = 1; frame <= acknowledged; ++frame)
    ASSERT_EQ(store->getInt("frame" + std::to_string(frame)), frame) << "frame " << frame;
}

}  // namespace
