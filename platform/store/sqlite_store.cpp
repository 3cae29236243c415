#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

void check(int rc, sqlite3* db, std::string_view doing) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    throw SqliteError(std::string(doing) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql) {
  check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db, sql);
  return Statement(statement);
}

// Runs a statement with its parameters bound, then clears them for the next use.
void run(sqlite3* db, sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  check(rc, db, sqlite3_sql(statement));
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

Database openDatabase(const fs::path& file) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) throw SqliteError(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  return db;
}

void requireIntact(sqlite3* db) {
  const Statement statement = prepare(db, "PRAGMA integrity_check");
  check(sqlite3_step(statement.get()), db, "integrity check");
  const std::string verdict = columnText(statement.get(), 0);
  if (verdict == "ok") return;
  std::string summary = verdict.substr(0, 200);
  std::replace(summary.begin(), summary.end(), '\n', ' ');
  throw SqliteError("integrity check: " + summary);
}

std::optional<StoredValue> readValue(sqlite3_stmt* row) {
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_TEXT:
      return columnText(row, 1);
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(row, 1);
      if (value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return static_cast<std::int32_t>(value);
    }
    default:
      return std::nullopt;
  }
}

StoredValues readAll(sqlite3* db, sqlite3_stmt* selectAll, const fs::path& file) {
  StoredValues values;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
    std::string key = columnText(selectAll, 0);
    if (auto value = readValue(selectAll))
      values.insert_or_assign(std::move(key), std::move(*value));
    else
      Log::warning(std::string("store: ") + file.string() + ": key \"" + key +
                   "\" holds neither a 32-bit integer nor a text; reading it as absent");
  }
  sqlite3_reset(selectAll);
  check(rc, db, "reading the progress table");
  return values;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

fs::path asideName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + utcStamp();
  fs::path candidate = base;
  for (int n = 2; fs::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

// The write-ahead log belongs to the damaged file and must never be replayed into a fresh one.
fs::path moveAside(const fs::path& file) {
  const fs::path aside = asideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (fs::exists(withSuffix(file, "-wal")))
    fs::rename(withSuffix(file, "-wal"), withSuffix(aside, "-wal"), ec);
  fs::remove(withSuffix(file, "-shm"), ec);
  return aside;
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

}  // namespace

struct SqliteStore::Connection {
  Database db;  // declared first so that the statements are finalised before it closes
  Statement selectAll, upsert, remove, removeAll;
  StoredValues values;

  // Throws SqliteError when the file is not a sound progress store. Nothing in a file is
  // changed before it passed the checks, so a file moved aside keeps its bytes.
  explicit Connection(const fs::path& file) : db(openDatabase(file)) {
    sqlite3* d = db.get();
    requireIntact(d);
    exec(d, "CREATE TABLE IF NOT EXISTS progress (key TEXT PRIMARY KEY NOT NULL, value)");
    selectAll = prepare(d, "SELECT key, value FROM progress");
    upsert = prepare(d,
                     "INSERT INTO progress (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove = prepare(d, "DELETE FROM progress WHERE key = ?1");
    removeAll = prepare(d, "DELETE FROM progress");
    values = readAll(d, selectAll.get(), file);
    exec(d, "PRAGMA journal_mode=WAL");
    // In WAL mode a process crash loses no commit even without a sync per commit; save()
    // checkpoints to force the data to storage.
    exec(d, "PRAGMA synchronous=NORMAL");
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

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file) {
  if (!ensureFolder(file)) return nullptr;
  std::unique_ptr<Connection> connection;
  try {
    connection = std::make_unique<Connection>(file);
  } catch (const SqliteError& damaged) {
    const fs::path aside = moveAside(file);
    Log::error("store: " + file.string() + " is not a usable progress store (" + damaged.what() +
               "); moved it to " + aside.string() + " and started a fresh one");
    try {
      connection = std::make_unique<Connection>(file);
    } catch (const SqliteError& failed) {
      Log::error("store: cannot create " + file.string() + ": " + failed.what());
      return nullptr;
    }
  }
  StoredValues values = std::move(connection->values);
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, std::move(connection)));
  store->loadValues(std::move(values));
  return store;
}

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<Connection> connection)
    : file_(std::move(file)), connection_(std::move(connection)) {}

// A normal quit keeps the writes of the last frame.
SqliteStore::~SqliteStore() {
  commitFrame();
}

bool SqliteStore::persist(const StoreChanges& changes) {
  sqlite3* db = connection_->db.get();
  try {
    exec(db, "BEGIN IMMEDIATE");
    try {
      connection_->write(changes);
      exec(db, "COMMIT");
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

std::unique_ptr<ProgressStore> openProgressStore(const fs::path& dataFolder) {
  if (auto store = SqliteStore::open(dataFolder / "progress.db")) return store;
  Log::error("store: no progress file can be used in " + dataFolder.string() +
             "; this run's progress will not be kept");
  return std::make_unique<MemoryStore>();
}

}  // namespace plat
