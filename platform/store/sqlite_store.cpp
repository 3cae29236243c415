#include "platform/store/sqlite_store.h"

#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/save_files.h"
#include "platform/store/sqlite_calls.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using sqlite::SqliteError;
using sqlite::Trouble;

// Opening waits this long for a lock that another connection holds only for a moment.
constexpr int kOpenBusyMilliseconds = 1000;

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a statement with its parameters bound, then clears them for the next use.
void run(sqlite3* db, sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  sqlite::check(rc, db, sqlite3_sql(statement));
}

bool ensureFolder(const fs::path& file) {
  if (!file.has_parent_path()) return true;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (!ec) return true;
  Log::error("store: cannot create the folder " + file.parent_path().string() + ": " +
             ec.message());
  return false;
}

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

void logInUse(const fs::path& file, const std::string& detail) {
  Log::error("store: " + file.string() + " is in use by another running copy of the game (" +
             detail + "); it is left as it is");
}

StoredValues readWith(const std::string& uri, const fs::path& file) {
  const sqlite::Database db = sqlite::openDatabase(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (!sqlite::requireSoundStore(db.get())) return {};
  const sqlite::Statement selectAll = sqlite::prepare(db.get(), "SELECT key, value FROM progress");
  return sqlite::readAll(db.get(), selectAll.get(), file);
}

}  // namespace

struct SqliteStore::Connection {
  sqlite::Database db;  // declared first so that the statements are finalised before it closes
  sqlite::Statement selectAll, upsert, remove, removeAll;
  StoredValues values;

  // Throws SqliteError when the file cannot serve as a writable progress store. Nothing in
  // a file is changed before it passed the checks, so a file moved aside keeps its bytes.
  explicit Connection(const fs::path& file)
      : db(sqlite::openDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    sqlite3* d = db.get();
    sqlite3_busy_timeout(d, kOpenBusyMilliseconds);
    sqlite::requireSoundStore(d);
    if (sqlite3_db_readonly(d, "main") == 1)
      throw SqliteError(Trouble::cannotWrite, "the file is read-only");
    sqlite::exec(d, "CREATE TABLE IF NOT EXISTS progress (key TEXT PRIMARY KEY NOT NULL, value)");
    selectAll = sqlite::prepare(d, "SELECT key, value FROM progress");
    upsert = sqlite::prepare(d,
                             "INSERT INTO progress (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove = sqlite::prepare(d, "DELETE FROM progress WHERE key = ?1");
    removeAll = sqlite::prepare(d, "DELETE FROM progress");
    values = sqlite::readAll(d, selectAll.get(), file);
    sqlite::exec(d, "PRAGMA journal_mode=WAL");
    // In WAL mode a process crash loses no commit even without a sync per commit; save()
    // checkpoints to force the data to storage.
    sqlite::exec(d, "PRAGMA synchronous=NORMAL");
    // Only a write lock shows that the log and its index take writes as well.
    sqlite::exec(d, "BEGIN IMMEDIATE");
    sqlite::exec(d, "COMMIT");
    // A frame never waits for a lock: its writes stay pending and go with the next frame.
    sqlite3_busy_timeout(d, 0);
  }

  // Leaves no new file behind when it fails.
  static std::unique_ptr<Connection> tryOpen(const fs::path& file) {
    const save_files::NewFiles newFiles(file);
    try {
      return std::make_unique<Connection>(file);
    } catch (const SqliteError&) {
      newFiles.remove();
      throw;
    }
  }

  void write(const StoreChanges& changes) {
    sqlite3* d = db.get();
    if (changes.wipeAll) run(d, removeAll.get());
    for (const auto& [key, value] : changes.keys) {
      if (!value) {
        bindText(remove.get(), 1, key);
        run(d, remove.get());
        continue;
      }
      bindText(upsert.get(), 1, key);
      if (const auto* number = std::get_if<std::int32_t>(&*value))
        sqlite3_bind_int(upsert.get(), 2, *number);
      else
        bindText(upsert.get(), 2, std::get<std::string>(*value));
      run(d, upsert.get());
    }
  }
};

std::unique_ptr<SqliteStore::Connection> SqliteStore::connect(const fs::path& file,
                                                              OpenFailure& failure) {
  failure = OpenFailure::cannotWrite;
  try {
    return Connection::tryOpen(file);
  } catch (const SqliteError& trouble) {
    switch (trouble.trouble) {
      case Trouble::inUse:
        failure = OpenFailure::inUse;
        logInUse(file, trouble.what());
        return nullptr;
      case Trouble::cannotWrite:
        Log::warning("store: cannot write " + file.string() + ": " + trouble.what());
        return nullptr;
      case Trouble::damaged:
        if (!save_files::setAside(file, trouble.what())) return nullptr;
    }
  }
  try {
    return Connection::tryOpen(file);
  } catch (const SqliteError& failed) {
    Log::error("store: cannot create " + file.string() + ": " + failed.what());
    if (failed.trouble == Trouble::inUse) failure = OpenFailure::inUse;
    return nullptr;
  }
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, OpenFailure* why) {
  OpenFailure unused = OpenFailure::none;
  OpenFailure& failure = why ? *why : unused;
  failure = OpenFailure::cannotWrite;
  if (!ensureFolder(file)) return nullptr;
  auto lock = std::make_unique<FolderLock>(folderOf(file));
  if (lock->heldElsewhere()) {
    failure = OpenFailure::inUse;
    logInUse(file, "its folder is locked");
    return nullptr;
  }
  if (const std::string odd = save_files::notAFile(file); !odd.empty()) {
    Log::warning("store: cannot write " + file.string() + ": " + odd + "; it is left as it is");
    return nullptr;
  }
  std::unique_ptr<Connection> connection = connect(file, failure);
  if (!connection) return nullptr;
  StoredValues values = std::move(connection->values);
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, std::move(lock), std::move(connection)));
  store->loadValues(std::move(values));
  return store;
}

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<FolderLock> lock,
                         std::unique_ptr<Connection> connection)
    : file_(std::move(file)), lock_(std::move(lock)), connection_(std::move(connection)) {}

// A normal quit keeps the writes of the last frame.
SqliteStore::~SqliteStore() {
  commitFrame();
}

bool SqliteStore::persist(const StoreChanges& changes) {
  sqlite3* db = connection_->db.get();
  try {
    sqlite::exec(db, "BEGIN IMMEDIATE");
    try {
      connection_->write(changes);
      sqlite::exec(db, "COMMIT");
    } catch (const SqliteError&) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  } catch (const SqliteError& failed) {
    // Logged once per run of failures; the writes stay pending and are retried next frame.
    if (!lastCommitFailed_)
      Log::error("store: cannot write " + file_.string() + ": " + failed.what());
    lastCommitFailed_ = true;
    return false;
  }
  lastCommitFailed_ = false;
  return true;
}

void SqliteStore::afterSave() {
  sqlite3* db = connection_->db.get();
  if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
      SQLITE_OK)
    Log::warning("store: " + file_.string() + ": save could not checkpoint: " + sqlite3_errmsg(db));
}

// Without a write-ahead log holding commits the file alone is the whole save, and reading it
// as immutable creates no file and takes no lock. A log is read along when SQLite can, with
// its index kept in memory, so that a full disk or a read-only index does not stop it.
StoredValues readStoreFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec) && !ec) return {};
  if (const std::string odd = save_files::notAFile(file); !odd.empty()) {
    Log::warning("store: cannot read " + file.string() + ": " + odd);
    return {};
  }
  std::vector<std::string> ways;
  if (save_files::logHoldsData(file))
    ways.push_back(save_files::fileUri(file, "mode=ro&readonly_shm=1"));
  ways.push_back(save_files::fileUri(file, "immutable=1"));
  std::string failures;
  for (const auto& uri : ways) {
    try {
      StoredValues values = readWith(uri, file);
      if (!failures.empty())
        Log::warning("store: " + file.string() + " read without its write-ahead log (" + failures +
                     "); the last commits before a crash may be missing");
      return values;
    } catch (const SqliteError& failed) {
      failures = failed.what();
    }
  }
  Log::warning("store: cannot read " + file.string() + ": " + failures);
  return {};
}

std::unique_ptr<ProgressStore> openProgressStore(const fs::path& dataFolder) {
  const fs::path file = dataFolder / "progress.db";
  OpenFailure failure = OpenFailure::none;
  if (auto store = SqliteStore::open(file, &failure)) return store;
  if (failure == OpenFailure::inUse) return nullptr;
  StoredValues values = readStoreFile(file);
  Log::warning("store: playing on with the " + std::to_string(values.size()) + " keys read from " +
               file.string() + "; progress made in this run cannot be saved");
  return std::make_unique<MemoryStore>(std::move(values));
}

}  // namespace plat
