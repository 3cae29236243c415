// Game code reaches the store through Prefs; the frame commits what it wrote.
#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_frame_commit.h"
#include "store_test_support.h"

namespace {

// Both stores outlive the runtime in the inner block, so what changes between the checks is only
// which store that runtime offers. Prefs is called statically and finds its store through the live
// runtime's services: none before provide, none again once the runtime is destroyed.
TEST(Prefs, ReachesTheStoreTheCurrentRuntimeWasGiven) {
  plat::MemoryStore first;
  plat::MemoryStore second;
  {
    plat::Runtime runtime;
    EXPECT_EQ(plat::Prefs::inUse(), nullptr);
    runtime.services().provide<plat::ProgressStore>(first);
    plat::Prefs::setInt("coins", 5);
    plat::Prefs::setString("playerName", "Sam");
    EXPECT_EQ(first.getInt("coins"), 5);
    EXPECT_EQ(plat::Prefs::getString("playerName"), "Sam");
    EXPECT_EQ(plat::Prefs::getString("npa", "-1"), "-1");

    // Providing again replaces the first store at once. "coins" was written to the first one only,
    // so finding no key here proves that Prefs keeps no earlier store.
    runtime.services().provide<plat::ProgressStore>(second);
    EXPECT_FALSE(plat::Prefs::hasKey("coins"));
  }
  EXPECT_EQ(plat::Prefs::inUse(), nullptr) << "no runtime, no store";
  plat::Runtime next;
  EXPECT_EQ(plat::Prefs::inUse(), nullptr) << "a new runtime starts without one";
}

// Writes like a game behaviour would, in its every-frame call.
class CoinCounter : public plat::Behaviour {
 protected:
  // An absent key has to read as 0 here, so that frame 1 leaves 1.
  void update() override { plat::Prefs::setInt("coins", plat::Prefs::getInt("coins") + 1); }
};

TEST(StoreFrameCommit, EachFrameCommitsItsWritesAtItsEnd) {
  store_test::TempFolder folder;
  const auto file = folder.path() / "progress.db";
  auto store = plat::SqliteStore::open(file);
  plat::Runtime runtime;
  runtime.services().provide<plat::ProgressStore>(*store);
  plat::StoreFrameCommit commit(*store);
  runtime.addSystem(commit);
  runtime.createObject("counter")->addBehaviour<CoinCounter>();

  for (int frame = 1; frame <= 3; ++frame) {
    runtime.frame(1.0 / 60.0);
    // Read from the file rather than from the store, so a write still pending after frame() would
    // fail here.
    EXPECT_EQ(store_test::committedInt(file, "coins"), frame);
  }
  runtime.removeSystem(commit);
}

}  // namespace
