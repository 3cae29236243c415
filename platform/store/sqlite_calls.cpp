/*
 * Wraps the SQLite calls the store needs and turns their failures into SqliteError with a Trouble
 * that tells damage, a busy file and other failures apart. Connections and statements are held by
 * owning handles, so an exception on the way releases them. requireSoundStore judges a database
 * before its rows are trusted, and readAll then turns the rows into StoredValues, narrowing
 * numbers to 32 bits.
 */
#include "platform/store/sqlite_calls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/log.h"

namespace plat::sqlite {
namespace {

Trouble troubleOf(int rc) {
  // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, masks
  // to 5, which is SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Trouble::damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Trouble::inUse;
    default:
      return Trouble::cannotWrite;
  }
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The length comes from SQLite, so a text with a zero byte inside is kept whole. It is asked for
  // after the text, as the byte count belongs to the form last fetched. A NULL gives an empty
  // string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// A newer save may hold a wider integer or a real number; it reads as the nearest 32-bit
// integer (a fraction dropped), never as absent, so that nothing overwrites it with 0.
std::int32_t clampedToInt32(double value) {
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  // Clamping precedes the cast because converting a double outside the integer's range is
  // undefined. So 3.9 becomes 3 and 1e12 becomes 2147483647.
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), low, high));
}

std::optional<StoredValue> readValue(sqlite3_stmt* row, const std::string& key,
                                     const std::filesystem::path& file) {
  // SQLite types each value rather than the column, so the type is asked for on every row. A blob
  // or NULL yields nullopt.
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_TEXT:
      return columnText(row, 1);
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(row, 1);
      // The value is clamped before narrowing, so 5000000000 reads as 2147483647 instead of
      // wrapping to an unrelated number.
      const auto narrowed = static_cast<std::int32_t>(
          std::clamp<sqlite3_int64>(value, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()));
      if (narrowed != value)
        Log::warning("store: " + file.string() + ": key \"" + key + "\" holds " +
                     std::to_string(value) + ", beyond a 32-bit integer; reading it as " +
                     std::to_string(narrowed));
      return narrowed;
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(row, 1);
      const std::int32_t narrowed = clampedToInt32(value);
      Log::warning("store: " + file.string() + ": key \"" + key + "\" holds the real number " +
                   std::to_string(value) + "; reading it as " + std::to_string(narrowed));
      return narrowed;
    }
    default:
      return std::nullopt;
  }
}

void requireIntact(sqlite3* db) {
  const Statement statement = prepare(db, "PRAGMA integrity_check");
  // A sound database answers with the single row "ok"; otherwise the rows list problems, and the
  // first is enough to reject it. Damage may also make this step itself fail, which check reports.
  check(sqlite3_step(statement.get()), db, "integrity check");
  const std::string verdict = columnText(statement.get(), 0);
  if (verdict == "ok") return;
  // The verdict can be long and span several lines; this keeps the message short and on one line.
  std::string summary = verdict.substr(0, 200);
  std::replace(summary.begin(), summary.end(), '\n', ' ');
  throw SqliteError(Trouble::damaged, "integrity check: " + summary);
}

bool hasStoreColumns(sqlite3* db) {
  const Statement columns = prepare(
      db, "SELECT COUNT(*) FROM pragma_table_info('progress') WHERE name IN ('key', 'value')");
  check(sqlite3_step(columns.get()), db, "reading the progress table's layout");
  // Both names must be there to count 2. Further columns are not counted, so a table that has more
  // is still accepted.
  return sqlite3_column_int(columns.get(), 0) == 2;
}

}  // namespace

// Call this straight after the SQLite call it judges: the message is the connection's latest one,
// and another call could replace it. SQLITE_ROW and SQLITE_DONE are ordinary results of a step.
void check(int rc, sqlite3* db, std::string_view doing) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    throw SqliteError(troubleOf(rc), std::string(doing) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql) {
  check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db, sql);
  return Statement(statement);
}

Database openDatabase(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // SQLite usually hands back a connection even when opening fails, so it gets its owner before
  // the result is looked at. It is null when no memory could be had for it, and the message then
  // comes from the code alone.
  Database db(raw);
  if (rc != SQLITE_OK)
    throw SqliteError(troubleOf(rc), raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  return db;
}

// False means an intact database without a progress table, such as a new, empty one; a table of
// another layout throws as damaged.
bool requireSoundStore(sqlite3* db) {
  requireIntact(db);
  const Statement table =
      prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'progress'");
  const int rc = sqlite3_step(table.get());
  check(rc, db, "looking for the progress table");
  if (rc != SQLITE_ROW) return false;
  if (!hasStoreColumns(db))
    throw SqliteError(Trouble::damaged, "its progress table has another layout");
  return true;
}

// The statement must give the key in column 0 and the value in column 1.
StoredValues readAll(sqlite3* db, sqlite3_stmt* selectAll, const std::filesystem::path& file) {
  StoredValues values;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
    std::string key = columnText(selectAll, 0);
    if (auto value = readValue(selectAll, key, file))
      values.insert_or_assign(std::move(key), std::move(*value));
    else
      Log::warning(std::string("store: ") + file.string() + ": key \"" + key +
                   "\" holds neither a number nor a text; reading it as absent");
  }
  // The reset comes before the check, so the statement can be run again even when a failed read
  // throws.
  sqlite3_reset(selectAll);
  check(rc, db, "reading the progress table");
  return values;
}

}  // namespace plat::sqlite
