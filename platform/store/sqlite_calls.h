// Thin checked wrappers over the SQLite calls the store makes, shared by the store
// and its read-only fallback. Failures throw SqliteError, sorted by what they mean
// for the save.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/store/progress_store.h"

namespace plat::sqlite {

enum class Trouble {
  damaged,     // SQLite finds the file is no sound progress store
  inUse,       // another connection holds a lock that does not go away
  cannotWrite  // anything else: permissions, a full disk, an I/O error
};

struct SqliteError : std::runtime_error {
  SqliteError(Trouble kind, const std::string& what) : std::runtime_error(what), trouble(kind) {}
  Trouble trouble;
};

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

void check(int rc, sqlite3* db, std::string_view doing);
void exec(sqlite3* db, const char* sql);
Statement prepare(sqlite3* db, const char* sql);
// `flags` as for sqlite3_open_v2.
Database openDatabase(const std::string& name, int flags);
// Throws a damaged SqliteError unless the integrity check passes and any progress table
// has the store's two columns. True when there is a progress table.
bool requireSoundStore(sqlite3* db);
// Every key of the progress table, skipping (with a warning) values of other types.
StoredValues readAll(sqlite3* db, sqlite3_stmt* selectAll, const std::filesystem::path& file);

}  // namespace plat::sqlite
