// A scripted game killed with SIGKILL at random frames keeps every frame whose writes
// another process saw committed, across one data folder and many killed runs, and never
// half a frame.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "offroad_process.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The runs share one data folder, so the last check also covers what the 19 runs before it left.
constexpr int kRuns = 20;
// Far more frames than the latest kill at 90, so that the script is still going when the kill
// comes.
constexpr int kFramesPerScript = 20000;
constexpr int kLatestKillFrame = 90;

// Run 3, frame 12 gives "r3.f12". The run's prefix keeps a later run from overwriting the keys an
// earlier one is judged by.
std::string key(int run, const std::string& name) {
  return "r" + std::to_string(run) + "." + name;
}

// Each frame writes two keys, so that a frame kept in half shows.
void writeScript(const fs::path& file, int run) {
  std::ofstream script(file);
  for (int frame = 1; frame <= kFramesPerScript; ++frame)
    script << "set " << key(run, "f" + std::to_string(frame)) << " int " << frame << "\n"
           << "set " << key(run, "last") << " int " << frame << "\nframes 1\n";
}

// Reads the committed value the way another process would, without writing anything.
std::optional<int> committed(const fs::path& file, const std::string& name) {
  // Any failure gives no value. That is normal in the first polls, when the game may not have
  // created the file or its table yet.
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &statement,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    }
    // Finalizing a null statement does nothing, so this also serves when the prepare failed.
    sqlite3_finalize(statement);
  }
  // A failed open can still hand back a handle, so the close is not tied to success.
  sqlite3_close(db);
  return value;
}

TEST(KilledGame, KeepsEveryAcknowledgedFrame) {
  test_support::TempFolder folder;
  const fs::path data = folder.path() / "data";
  const fs::path save = data / "progress.db";
  // The fixed seed repeats the same kill targets on each execution; the exact moment of the kill
  // still varies with timing.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> killFrame(1, kLatestKillFrame);
  std::vector<int> acknowledged(kRuns, 0);

  for (int run = 0; run < kRuns; ++run) {
    const int target = killFrame(random);
    const fs::path script = folder.path() / ("run" + std::to_string(run) + ".txt");
    writeScript(script, run);
    const pid_t game = app_test::startOffroad(
        {"--headless", "--data-dir", data.string(), "--script", script.string()});
    ASSERT_GT(game, 0);
    bool ended = false;
    // stillRunning collects the game's exit status if it has ended, so its answer is kept in
    // `ended` for the check after the loop.
    while (acknowledged[run] < target && !(ended = !app_test::stillRunning(game))) {
      // The game runs on between this read and the kill. With a target of 40 the poll may see 43
      // and the save may end at 45, which is why the check below asks for at least the
      // acknowledged frame.
      acknowledged[run] = committed(save, key(run, "last")).value_or(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Comes before the assertions, so that a failing one does not leave the game running.
    const bool killed = app_test::killedBySigkill(game);
    ASSERT_FALSE(ended) << "run " << run << " ended before its kill at frame " << target;
    ASSERT_TRUE(killed) << "run " << run;

    auto store = plat::SqliteStore::open(save);
    ASSERT_TRUE(store) << "run " << run;
    // Goes back over every earlier run too, since reopening the save after a kill must not cost
    // frames kept before.
    for (int earlier = 0; earlier <= run; ++earlier) {
      const int last = store->getInt(key(earlier, "last"));
      EXPECT_GE(last, acknowledged[earlier]) << "run " << earlier << " lost acknowledged frames";
      for (int frame = 1; frame <= last; ++frame)
        ASSERT_EQ(store->getInt(key(earlier, "f" + std::to_string(frame))), frame)
            << "run " << earlier << ", frame " << frame;
      // A frame sets its own key before "last". If the save were cut between the two, "last" would
      // say 45 while f46 was already there.
      EXPECT_FALSE(store->hasKey(key(earlier, "f" + std::to_string(last + 1))))
          << "run " << earlier << " kept half of frame " << last + 1;
    }
  }
}

}  // namespace
