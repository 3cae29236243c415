/*
 * Opens separate SQLite connections to a database file, so a test can read, change or lock it
 * independently of the store being tested. The query and exec helpers each open a connection, use
 * it and close it before returning, while WriteLock keeps its own until destruction. A file that
 * cannot be opened raises an exception. The log search at the end touches no database.
 */
#include "store_test_support.h"

#include <sqlite3.h>

#include <stdexcept>

namespace store_test {
namespace {

sqlite3* openRaw(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it still has to be closed.
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + file.string());
  }
  return db;
}

}  // namespace

std::optional<long long> committedInt(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = openRaw(file);
  sqlite3_stmt* statement = nullptr;
  std::optional<long long> value;
  // Preparing fails when the table does not exist, so that case gives nullopt just as a missing
  // row does.
  if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &statement,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
  }
  // Finalizing comes before closing, since sqlite3_close() refuses while a statement is open. A
  // null statement is fine here.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = openRaw(file);
  sqlite3_stmt* statement = nullptr;
  std::string verdict = "integrity check did not run";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  // The column text belongs to the statement, so it was copied into verdict before this call
  // releases it.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return verdict;
}

void execOn(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = openRaw(file);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before the buffer is freed; error stays null on success.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
}

WriteLock::WriteLock(const std::filesystem::path& file) : db_(openRaw(file)) {
  // IMMEDIATE takes the write lock now instead of at the first write. The destructor does not run
  // if this constructor throws, hence the close below.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    throw std::runtime_error("cannot lock " + file.string());
  }
}

WriteLock::~WriteLock() {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

bool loggedSince(std::size_t from, plat::LogLevel level, const std::string& text) {
  for (const auto& line : plat::Log::linesSince(from))
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace store_test
