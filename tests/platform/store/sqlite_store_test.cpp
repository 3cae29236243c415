// When the file-backed store's writes reach the disk, and what it does with files it
// cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using plat::LogLevel;
using plat::SqliteStore;
using store_test::committedInt;

// Each test gets a folder of its own, so file() names a path where nothing exists until the test
// opens a store or writes bytes there. Tests close and reopen stores on that path to tell what
// reached the disk from what was only held in memory.
class SqliteStoreTest : public testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "progress.db"; }

  // Finds the files moved out of the way by their name prefix, whatever follows it, so tests can
  // count them without knowing the full name.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      if (entry.path().filename().string().starts_with("progress.db.corrupt-"))
        found.push_back(entry.path());
    return found;
  }

  store_test::TempFolder folder_;
};

// Binary mode keeps every byte as it is, which the comparison of a moved file with its former
// contents relies on.
std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written before the caller goes on.
void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(SqliteStoreTest, FrameWritesReachTheFileOnlyWhenTheFrameCommits) {
  auto store = SqliteStore::open(file());
  ASSERT_TRUE(store);
  store->setInt("coins", 10);
  store->setInt("car", 4);
  // The store already holds 10, but the file has no committed value for the key, which reads as
  // nullopt rather than 0.
  EXPECT_EQ(committedInt(file(), "coins"), std::nullopt);

  store->commitFrame();
  EXPECT_EQ(committedInt(file(), "coins"), 10);
  EXPECT_EQ(committedInt(file(), "car"), 4);

  store->setInt("coins", 11);
  EXPECT_EQ(committedInt(file(), "coins"), 10);
  store->commitFrame();
  EXPECT_EQ(committedInt(file(), "coins"), 11);
}

TEST_F(SqliteStoreTest, SaveCommitsAtOnce) {
  auto store = SqliteStore::open(file());
  ASSERT_TRUE(store);
  for (int n = 0; n < 3; ++n) {
    // The first value is 0 on purpose: a saved 0 must differ from a key that is absent, which
    // would read as nullopt.
    store->setInt("purchased" + std::to_string(n), 1000 * n);
    store->save();
    EXPECT_EQ(committedInt(file(), "purchased" + std::to_string(n)), 1000 * n);
  }
}

// A purchase saves after each key of the price list; inside its action none of those
// saves reaches the file before the whole purchase does.
TEST_F(SqliteStoreTest, AnActionCommitsWholeWhenItsOutermostScopeEnds) {
  auto store = SqliteStore::open(file());
  ASSERT_TRUE(store);
  store->beginAction();
  store->setInt("coins", 100);
  store->save();
  store->beginAction();
  for (int n = 0; n < 3; ++n) {
    store->setInt("purchased" + std::to_string(n), 0);
    store->save();
  }
  // Closes only the inner scope. The outer one is still open, so neither this nor the commitFrame
  // after it may write anything.
  store->endAction();
  store->commitFrame();
  EXPECT_EQ(committedInt(file(), "coins"), std::nullopt);
  EXPECT_EQ(committedInt(file(), "purchased0"), std::nullopt);
  store->setInt("updatecarslist", 1);
  // The outermost scope ends here and commits by itself, with no save or commitFrame after it.
  // That includes "updatecarslist", set after the inner scope had ended.
  store->endAction();
  EXPECT_EQ(committedInt(file(), "coins"), 100);
  EXPECT_EQ(committedInt(file(), "purchased2"), 0);
  EXPECT_EQ(committedInt(file(), "updatecarslist"), 1);
}

TEST_F(SqliteStoreTest, CommitThatCannotWriteKeepsTheWritesForTheNextFrame) {
  auto store = SqliteStore::open(file());
  ASSERT_TRUE(store);
  // Taken before the failure, so that only messages logged from here on can satisfy the check.
  const std::size_t mark = plat::Log::count();
  {
    // Holds the file's write lock until the block ends, so both commits inside fail. The second
    // one adds "car" to a "coins" that is already waiting.
    store_test::WriteLock otherWriter(file());
    store->setInt("coins", 10);
    store->commitFrame();
    store->setInt("car", 2);
    store->commitFrame();
    EXPECT_TRUE(store_test::loggedSince(mark, LogLevel::error, "cannot write " + file().string()));
    EXPECT_TRUE(store->savingFails());
    EXPECT_TRUE(store->hasPendingWrites());
  }
  EXPECT_EQ(committedInt(file(), "coins"), std::nullopt);
  // No new write comes before this commit, so both values can only come from those kept after the
  // two failures.
  store->commitFrame();
  EXPECT_FALSE(store->savingFails());
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_EQ(committedInt(file(), "coins"), 10);
  EXPECT_EQ(committedInt(file(), "car"), 2);
}

TEST_F(SqliteStoreTest, ClosingKeepsTheWritesOfTheLastFrame) {
  // The temporary store is destroyed at the end of this statement, and with no commitFrame or save
  // it is the closing that has to write the value.
  SqliteStore::open(file())->setInt("appOpen", 0);
  EXPECT_EQ(committedInt(file(), "appOpen"), 0);
  EXPECT_TRUE(SqliteStore::open(file())->hasKey("appOpen"));
}

TEST_F(SqliteStoreTest, CreatesTheMissingDataFolder) {
  const fs::path nested = folder_.path() / "a" / "b" / "progress.db";
  SqliteStore::open(nested)->setInt("coins", 5);
  EXPECT_EQ(SqliteStore::open(nested)->getInt("coins"), 5);
}

// One way to spoil a store file: apply leaves the damage at the given path, and name becomes the
// suffix of the test's name.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& file);
};

void garbageBytes(const fs::path& file) {
  writeFile(file, std::string(3000, '\x5a') + "not a database");
}

// The result is a sound SQLite database, so only the columns of its progress table can give it
// away.
void foreignSchema(const fs::path& file) {
  store_test::execOn(file, "CREATE TABLE progress (name TEXT, amount REAL)");
}

// Overwrites the table's root page of a store with many keys.
void damagedPage(const fs::path& file) {
  {
    // The block closes the store first, so its 500 keys are in the file before the bytes are
    // overwritten.
    auto store = SqliteStore::open(file);
    for (int n = 0; n < 500; ++n)
      store->setString("key" + std::to_string(n), std::string(100, 'x'));
  }
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  // With 4096-byte pages this skips page 1, which holds the file header and the schema, and hits
  // page 2. The file still starts like a proper database.
  bytes.seekp(4096);
  bytes << std::string(4096, '\xab');
}

class DamagedFile : public SqliteStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreIsUsed) {
  GetParam().apply(file());
  // Read before the store opens the file, since opening is what moves it away.
  const std::string damagedBytes = contentsOf(file());
  const std::size_t mark = plat::Log::count();

  auto store = SqliteStore::open(file());
  ASSERT_TRUE(store);
  EXPECT_TRUE(store_test::loggedSince(mark, LogLevel::error, file().string()));
  // Matters most for damagedPage, whose file did hold "key0": nothing of the old contents may show
  // up in the fresh store.
  EXPECT_FALSE(store->hasKey("key0"));
  store->setInt("coins", 3);
  // Closing writes the pending value, so the next line reads it back from the fresh file.
  store.reset();
  EXPECT_EQ(SqliteStore::open(file())->getInt("coins"), 3);
  EXPECT_EQ(store_test::integrityOf(file()), "ok");

  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(contentsOf(aside.front()) == damagedBytes) << "the file moved aside differs";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile,
                         testing::Values(Damage{"garbage", garbageBytes},
                                         Damage{"foreignSchema", foreignSchema},
                                         Damage{"damagedPage", damagedPage}),
                         [](const auto& test) { return std::string(test.param.name); });

// The first open leaves a fresh store at the path, which the second round of garbage overwrites.
// If both files were moved to the same name, the second would replace the first and only one would
// be counted.
TEST_F(SqliteStoreTest, SecondDamagedFileInARowGetsItsOwnAsideName) {
  garbageBytes(file());
  SqliteStore::open(file()).reset();
  garbageBytes(file());
  SqliteStore::open(file()).reset();
  EXPECT_EQ(asideFiles().size(), 2u);
}

TEST_F(SqliteStoreTest, ValueOfAnotherTypeReadsAsAbsentAndTheRestIsKept) {
  SqliteStore::open(file())->setInt("coins", 9);
  // The keys are ordinary text; it is the values, a blob and a NULL, that are neither number nor
  // string. The store opened in the line above is already closed when this runs.
  store_test::execOn(file(), "INSERT INTO progress VALUES ('blob', x'00ff'), ('null', NULL)");
  const std::size_t mark = plat::Log::count();

  auto store = SqliteStore::open(file());
  EXPECT_EQ(store->getInt("coins"), 9);
  for (const char* key : {"blob", "null"}) {
    EXPECT_FALSE(store->hasKey(key)) << key;
    EXPECT_TRUE(store_test::loggedSince(mark, LogLevel::warning, std::string("\"") + key + "\""))
        << key;
  }
  EXPECT_TRUE(asideFiles().empty());
}

// A newer save's 64-bit or real balance is kept as the nearest 32-bit number, with a warning,
// and survives the next commit instead of being replaced by 0.
TEST_F(SqliteStoreTest, WideOrRealNumberReadsClampedAndIsNotOverwritten) {
  // Opening and closing once creates the progress table that the INSERT needs.
  SqliteStore::open(file()).reset();
  store_test::execOn(file(),
                     "INSERT INTO progress VALUES ('huge', 4294967296), ('low', -9000000000), "
                     "('real', 1500.75), ('negreal', -2.5), ('hugereal', 1e300)");
  const std::size_t mark = plat::Log::count();
  // Whole numbers stop at the 32-bit limits: 4294967296 is 2^32, whose low 32 bits are all zero,
  // so plain truncation would give 0 instead of 2147483647. Fractions are cut toward zero, 1500.75
  // to 1500 and -2.5 to -2. The lowest int is written as a subtraction because 2147483648 does not
  // fit an int.
  const std::pair<const char*, int> expected[] = {{"huge", 2147483647},
                                                  {"low", -2147483647 - 1},
                                                  {"real", 1500},
                                                  {"negreal", -2},
                                                  {"hugereal", 2147483647}};
  {
    auto store = SqliteStore::open(file());
    for (const auto& [key, value] : expected) {
      EXPECT_EQ(store->getInt(key), value) << key;
      EXPECT_TRUE(store_test::loggedSince(mark, LogLevel::warning, std::string("\"") + key + "\""))
          << key;
    }
    // Gives the commit something to write, so the check on "huge" below follows a real commit and
    // shows that it left the unchanged key alone.
    store->setInt("car", 1);
    store->commitFrame();
  }
  EXPECT_EQ(committedInt(file(), "huge"), 4294967296LL);
  EXPECT_EQ(SqliteStore::open(file())->getInt("real"), 1500);
}

TEST_F(SqliteStoreTest, UnusableFolderFallsBackToAStoreInMemory) {
  // An ordinary file takes the place of the data folder, so no database can be created beneath it.
  const fs::path blocked = folder_.path() / "blocked";
  writeFile(blocked, "a file where the data folder should be");
  const std::size_t mark = plat::Log::count();

  auto store = plat::openProgressStore(blocked);
  ASSERT_TRUE(store);
  // The fallback is recognised by its type, since callers get it through the same pointer as a
  // file-backed store.
  EXPECT_NE(dynamic_cast<plat::MemoryStore*>(store.get()), nullptr);
  EXPECT_TRUE(store_test::loggedSince(mark, LogLevel::error, blocked.string()));
  store->setInt("coins", 1);
  store->save();
  EXPECT_EQ(store->getInt("coins"), 1);
}

TEST_F(SqliteStoreTest, GameStoreLivesInTheDataFolder) {
  // Here the path is the folder, and the store picks the file name progress.db itself. The
  // temporary closes at the end of the statement, which commits the value.
  plat::openProgressStore(folder_.path())->setInt("coins", 2);
  EXPECT_EQ(committedInt(folder_.path() / "progress.db", "coins"), 2);
}

}  // namespace
