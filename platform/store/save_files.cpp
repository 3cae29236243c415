#include "platform/store/save_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/aside_name.h"
#include "platform/core/log.h"

namespace plat::save_files {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool present(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

bool isEmptyOrMissing(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return ec || size == 0;
}

void removeIfEmpty(const fs::path& file) {
  std::error_code ec;
  if (present(file) && isEmptyOrMissing(file)) fs::remove(file, ec);
}

// The write-ahead log belongs to the damaged file and must never be replayed into a fresh
// one, so a log that cannot move keeps the file in place too. Empty when moved.
std::string moveAside(const fs::path& file, const fs::path& aside) {
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) return ec.message();
  const fs::path wal = withSuffix(file, "-wal");
  if (present(wal)) {
    fs::rename(wal, withSuffix(aside, "-wal"), ec);
    if (ec) {
      std::error_code back;
      fs::rename(aside, file, back);
      return "its write-ahead log: " + ec.message();
    }
  }
  // A stale index is reset by the next connection, so failing to remove it does no harm.
  fs::remove(withSuffix(file, "-shm"), ec);
  return {};
}

}  // namespace

bool logHoldsData(const fs::path& save) {
  return !isEmptyOrMissing(withSuffix(save, "-wal"));
}

std::string notAFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return {};
  if (ec) return ec.message();
  return status.type() == fs::file_type::regular ? std::string() : "it is not a regular file";
}

bool setAside(const fs::path& save, const std::string& damage) {
  const fs::path aside = asideName(save);
  const std::string notMoved = moveAside(save, aside);
  if (!notMoved.empty()) {
    Log::error("store: " + save.string() + " is not a usable progress store (" + damage +
               ") and cannot be moved aside (" + notMoved + "); it is left as it is");
    return false;
  }
  Log::error("store: " + save.string() + " is not a usable progress store (" + damage +
             "); moved it to " + aside.string() + " and started a fresh one");
  return true;
}

NewFiles::NewFiles(const fs::path& save)
    : save_(save),
      hadSave_(present(save)),
      hadLog_(present(withSuffix(save, "-wal"))),
      hadIndex_(present(withSuffix(save, "-shm"))) {}

// The index is rebuilt from the log, so a new one always goes; the others only when empty.
void NewFiles::remove() const {
  std::error_code ec;
  if (!hadIndex_) fs::remove(withSuffix(save_, "-shm"), ec);
  if (!hadLog_) removeIfEmpty(withSuffix(save_, "-wal"));
  if (!hadSave_) removeIfEmpty(save_);
}

// Every byte outside the unreserved set is escaped, so no name reads as URI syntax.
std::string fileUri(const fs::path& file, const char* query) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  std::string uri = "file:";
  for (const unsigned char c : (ec ? file : absolute).string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
      continue;
    }
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
    uri += escaped;
  }
  return uri + "?" + query;
}

}  // namespace plat::save_files
