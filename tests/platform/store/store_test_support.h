// Helpers for the store tests: a temporary folder and a second, raw look at the
// database file that bypasses the store's cache.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

struct sqlite3;

namespace store_test {

using test_support::TempFolder;

// The integer under `key` as committed to the file, or nullopt when it is not there.
std::optional<long long> committedInt(const std::filesystem::path& file, const std::string& key);
// The first line of SQLite's integrity check of the file ("ok" when sound).
std::string integrityOf(const std::filesystem::path& file);
// Runs each statement on the file, outside any store.
void execOn(const std::filesystem::path& file, const std::string& sql);
// Holds the file's write lock for as long as it lives, as another process writing would.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& file);
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock();

 private:
  sqlite3* db_;
};

// True when a line at `level` containing `text` was logged since index `from`.
bool loggedSince(std::size_t from, plat::LogLevel level, const std::string& text);

}  // namespace store_test
