// A save that cannot be written, or that another copy of the game holds, is read where it
// can be and never changed, moved or reset. Each case runs in a child process: as an
// unprivileged user where permissions must bind, with a file size limit of 0 bytes where
// the disk is full.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/store/sqlite_store.h"
#include "store_test_support.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using plat::LogLevel;

fs::path saveIn(const fs::path& folder) {
  return folder / "progress.db";
}

// Every entry of the folder, with its bytes where it is a file.
std::map<std::string, std::string> snapshotOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string& bytes = files[entry.path().filename().string()];
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

using Holder = std::shared_ptr<void>;

Holder writeSave(const fs::path& folder) {
  auto store = plat::SqliteStore::open(saveIn(folder));
  store->setInt("coins", 7);
  store->setString("playerName", "Sam");
  return nullptr;
}

// As a game killed after a commit leaves it: the last commit only in the write-ahead log.
Holder writeSaveThenDie(const fs::path& folder) {
  writeSave(folder);
  const pid_t writer = fork();
  if (writer == 0) {
    auto store = plat::SqliteStore::open(saveIn(folder));
    store->setInt("coins", 9);
    store->commitFrame();
    _exit(0);
  }
  waitpid(writer, nullptr, 0);
  return nullptr;
}

void makeReadOnly(const fs::path& path) {
  chmod(path.c_str(), fs::is_directory(path) ? 0555 : 0444);
}

void fillTheDisk() {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit none{0, 0};
  setrlimit(RLIMIT_FSIZE, &none);
}

struct StoreCase {
  const char* name;
  bool unprivileged;
  // Makes the save and what keeps it from being written; what it returns stays alive
  // while the store opens (another copy's hold on the save).
  Holder (*arrange)(const fs::path& folder);
  bool refused;  // the game must not start on this save
  int coins;     // what reads back when it does
  const char* logged;
};

const StoreCase kCases[] = {
    {"readOnlyFile", true,
     [](const fs::path& f) {
       writeSave(f);
       makeReadOnly(saveIn(f));
       return Holder();
     },
     false, 7, "the file is read-only"},
    {"readOnlyFolder", true,
     [](const fs::path& f) {
       writeSave(f);
       makeReadOnly(f);
       return Holder();
     },
     false, 7, "cannot write"},
    {"readOnlyFolderAfterACrash", true,
     [](const fs::path& f) {
       writeSaveThenDie(f);
       for (const auto& entry : fs::directory_iterator(f)) makeReadOnly(entry.path());
       makeReadOnly(f);
       return Holder();
     },
     false, 9, "cannot write"},
    {"damagedInReadOnlyFolder", true,
     [](const fs::path& f) {
       std::ofstream(saveIn(f)) << std::string(3000, 'Z');
       makeReadOnly(f);
       return Holder();
     },
     false, 0, "cannot be moved aside"},
    {"fullDisk", false,
     [](const fs::path& f) {
       writeSave(f);
       fillTheDisk();
       return Holder();
     },
     false, 7, "cannot write"},
    {"fullDiskAfterACrash", false,
     [](const fs::path& f) {
       writeSaveThenDie(f);
       fillTheDisk();
       return Holder();
     },
     false, 9, "cannot write"},
    {"fullDiskOnTheFirstRun", false,
     [](const fs::path&) {
       fillTheDisk();
       return Holder();
     },
     false, 0, "cannot write"},
    {"saveIsAPipe", false,
     [](const fs::path& f) {
       mkfifo(saveIn(f).c_str(), 0600);
       return Holder();
     },
     false, 0, "not a regular file"},
    {"logIndexIsAFolder", false,
     [](const fs::path& f) {
       writeSave(f);
       fs::create_directory(f / "progress.db-shm");
       return Holder();
     },
     false, 7, "cannot write"},
    {"heldByAnotherCopy", false,
     [](const fs::path& f) {
       writeSave(f);
       return Holder(plat::SqliteStore::open(saveIn(f)));
     },
     true, 7, "in use by another running copy"},
    {"lockedByAnotherProgram", false,
     [](const fs::path& f) {
       writeSave(f);
       sqlite3* db = nullptr;
       sqlite3_open(saveIn(f).c_str(), &db);
       sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                    nullptr);
       return Holder(db, sqlite3_close);
     },
     true, 7, "in use by another running copy"},
};

// True unless the user can still write the file and create files in the folder.
bool permissionsBind(const fs::path& folder) {
  return access(folder.c_str(), W_OK) != 0 ||
         (fs::exists(saveIn(folder)) && access(saveIn(folder).c_str(), W_OK) != 0);
}

class Failures {
 public:
  void expect(bool holds, const std::string& what) {
    if (!holds) text_ += what + "\n";
  }
  std::string text() const { return text_; }

 private:
  std::string text_;
};

std::size_t linesWith(std::size_t from, const std::string& text) {
  std::size_t n = 0;
  for (const auto& line : plat::Log::linesSince(from))
    n += line.text.find(text) != std::string::npos;
  return n;
}

// Child side: opens the game's store as a run of the game would and plays a few frames.
std::string openAndPlay(const StoreCase& c, const fs::path& folder) {
  const Holder holder = c.arrange(folder);
  if (c.unprivileged && !permissionsBind(folder))
    return "skip: file permissions do not bind for this user";
  const auto before = snapshotOf(folder);
  const std::size_t mark = plat::Log::count();
  Failures failures;

  auto store = plat::openProgressStore(folder);
  failures.expect(!store == c.refused, c.refused ? "the store opened" : "the store was refused");
  if (store) {
    failures.expect(store->getInt("coins") == c.coins,
                    "coins read " + std::to_string(store->getInt("coins")));
    for (int frame = 0; frame < 3; ++frame) {
      store->setInt("coins", 100 + frame);
      store->commitFrame();
    }
    store->save();
    failures.expect(store->getInt("coins") == 102, "the store in play lost a write");
    store.reset();
    failures.expect(linesWith(mark, "cannot be saved") == 1,
                    "said " + std::to_string(linesWith(mark, "cannot be saved")) +
                        " times that progress cannot be saved");
  }
  failures.expect(store_test::loggedSince(mark, c.refused ? LogLevel::error : LogLevel::warning,
                                          saveIn(folder).string()),
                  "no line names the file");
  failures.expect(linesWith(mark, c.logged) > 0,
                  std::string("nothing logged \"") + c.logged + "\"");
  failures.expect(linesWith(mark, "moved it to") == 0, "logged a move");
  // The log's index is SQLite's own cache, reset by whoever opens the log first.
  const auto after = snapshotOf(folder);
  for (const auto& [name, bytes] : before)
    failures.expect(after.contains(name) && (name.ends_with("-shm") || after.at(name) == bytes),
                    name + " changed or went");
  for (const auto& [name, bytes] : after)
    failures.expect(before.contains(name), name + " was left behind");
  return failures.text();
}

void PrintTo(const StoreCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreAccess : public testing::TestWithParam<StoreCase> {
 protected:
  ~StoreAccess() override { test_support::restoreOwnerAccess(folder_.path()); }
  store_test::TempFolder folder_;
};

TEST_P(StoreAccess, SaveIsReadWhereItCanBeAndLeftAsItWas) {
  const StoreCase& c = GetParam();
  if (c.unprivileged) test_support::handToUnprivilegedUser(folder_.path());
  const auto child = test_support::runInChild(c.unprivileged, [&] {
    plat::Log::setEchoLevel(LogLevel::error);
    return openAndPlay(c, folder_.path());
  });
  if (child.skipped) GTEST_SKIP() << child.text;
  EXPECT_TRUE(child.exitedCleanly()) << "the child ended with status " << child.status;
  EXPECT_EQ(child.text, "");

  // Whoever held it, the save is still there for the next run.
  test_support::restoreOwnerAccess(folder_.path());
  if (c.coins != 0) {
    const auto kept = plat::readStoreFile(saveIn(folder_.path()));
    ASSERT_TRUE(kept.contains("coins"));
    EXPECT_EQ(kept.at("coins"), plat::StoredValue(c.coins));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreAccess, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
