// The behaviour every progress store shares, checked on each backend; where the backend
// keeps a file, every check is repeated on a store reopened from it.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "store_test_support.h"

namespace {

using plat::ProgressStore;

// keepsFile picks the store class that open() builds and whether the checks run a second time;
// name just labels the test instance.
struct Backend {
  const char* name;
  bool keepsFile;
};

class StoreSemantics : public testing::TestWithParam<Backend> {
 protected:
  StoreSemantics() : store_(open()) {}

  ProgressStore& store() { return *store_; }

  // Runs `check` on the live store and, for a file-backed one, again after a reopen.
  void expectBeforeAndAfterReopen(const std::function<void(ProgressStore&)>& check) {
    {
      // The trace lives in its own block so that a failure after the reopen is not also labelled
      // as one from the live store.
      SCOPED_TRACE("live store");
      check(*store_);
    }
    if (!GetParam().keepsFile) return;
    // The old store is destroyed first, because in a plain assignment open() would run while the
    // old one still had the file open. Tests that never call commitFrame() therefore also require
    // their writes to survive the store's destruction.
    store_.reset();
    store_ = open();
    SCOPED_TRACE("reopened store");
    check(*store_);
  }

 private:
  std::unique_ptr<ProgressStore> open() {
    if (!GetParam().keepsFile) return std::make_unique<plat::MemoryStore>();
    return plat::SqliteStore::open(folder_.path() / "progress.db");
  }

  // Must stay declared before store_: the constructor's open() uses this folder's path, and the
  // reverse destruction order closes the store before the folder goes.
  store_test::TempFolder folder_;
  std::unique_ptr<ProgressStore> store_;
};

TEST_P(StoreSemantics, FreshStoreReadsZeroAndFallbacks) {
  expectBeforeAndAfterReopen([](ProgressStore& s) {
    EXPECT_EQ(s.getInt("coins"), 0);
    EXPECT_EQ(s.getString("playerName"), "");
    EXPECT_EQ(s.getString("npa", "-1"), "-1");
    // Checked after the reads, so a getter that stored its fallback under the key would fail here.
    EXPECT_FALSE(s.hasKey("coins"));
  });
}

TEST_P(StoreSemantics, ValueKeepsTheTypeItWasWrittenWith) {
  store().setString("npa", "0");
  store().setInt("coins", 7);
  // The second write changes the type as well as the value, so the integer 3 must be gone:
  // getInt() then gives 0 and getString() gives "three".
  store().setInt("retyped", 3);
  store().setString("retyped", "three");
  expectBeforeAndAfterReopen([](ProgressStore& s) {
    EXPECT_EQ(s.getInt("npa"), 0);
    EXPECT_EQ(s.getString("npa", "-1"), "0");
    // A number is not converted to text: the caller gets the fallback, not "7".
    EXPECT_EQ(s.getString("coins", "none"), "none");
    EXPECT_EQ(s.getInt("coins"), 7);
    EXPECT_EQ(s.getString("retyped"), "three");
    EXPECT_EQ(s.getInt("retyped"), 0);
    EXPECT_TRUE(s.hasKey("npa"));
    EXPECT_TRUE(s.hasKey("coins"));
  });
}

TEST_P(StoreSemantics, ValuesRoundTripExactly) {
  // The quote would end a literal if this were pasted into SQL. It serves as both key and value,
  // so both must travel as plain data.
  const std::string awkward = "'); DROP TABLE progress; --";
  // The explicit length keeps all three bytes; built from the literal alone, the string would stop
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  store().setInt("min", INT_MIN);
  store().setInt("max", INT_MAX);
  store().setString("empty", "");
  store().setString("utf8", "Zoë 🚙");
  store().setString(awkward, awkward);
  store().setString("nul", withNul);
  store().setInt("Coins", 1);  // keys are case-sensitive
  store().setInt("coins", 2);
  expectBeforeAndAfterReopen([&](ProgressStore& s) {
    EXPECT_EQ(s.getInt("min"), INT_MIN);
    EXPECT_EQ(s.getInt("max"), INT_MAX);
    EXPECT_TRUE(s.hasKey("empty"));
    // A stored empty string counts as present, so the fallback must not replace it.
    EXPECT_EQ(s.getString("empty", "fallback"), "");
    EXPECT_EQ(s.getString("utf8"), "Zoë 🚙");
    EXPECT_EQ(s.getString(awkward), awkward);
    EXPECT_EQ(s.getString("nul"), withNul);
    EXPECT_EQ(s.getInt("Coins"), 1);
    EXPECT_EQ(s.getInt("coins"), 2);
  });
}

TEST_P(StoreSemantics, LastWriteWinsAndDeletesRemove) {
  store().setInt("coins", 100);
  store().setInt("coins", 40);
  store().setInt("music", 1);
  store().setInt("car", 3);
  store().commitFrame();
  // Deleting after commitFrame() removes a key written in an earlier frame, rather than cancelling
  // a write from the same one.
  store().deleteKey("music");
  store().deleteKey("never-written");
  expectBeforeAndAfterReopen([](ProgressStore& s) {
    EXPECT_EQ(s.getInt("coins"), 40);
    EXPECT_FALSE(s.hasKey("music"));
    EXPECT_EQ(s.getInt("car"), 3);
  });
}

TEST_P(StoreSemantics, DeleteAllThenWriteKeepsOnlyTheNewWrites) {
  store().setInt("coins", 100);
  store().setString("playerName", "Ana");
  store().commitFrame();
  // Written after commitFrame(), so deleteAll() has to drop this newer write along with the two
  // from the earlier frame, yet leave "mode", which follows it.
  store().setInt("car", 2);
  store().deleteAll();
  store().setInt("mode", 1);
  expectBeforeAndAfterReopen([](ProgressStore& s) {
    EXPECT_FALSE(s.hasKey("coins"));
    EXPECT_FALSE(s.hasKey("playerName"));
    EXPECT_FALSE(s.hasKey("car"));
    EXPECT_EQ(s.getInt("mode"), 1);
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreSemantics,
                         testing::Values(Backend{"memory", false}, Backend{"sqlite", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
