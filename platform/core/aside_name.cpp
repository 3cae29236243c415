/*
 * Appends a UTC stamp to the file's name, then counts up from 2 until a name is free; nothing is
 * moved or reserved here.
 */
#include "platform/core/aside_name.h"

#include <ctime>
#include <string>
#include <system_error>

namespace plat {
namespace {

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

// Looks at the link itself, so a dangling symbolic link also counts as taken.
bool taken(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

}  // namespace

std::filesystem::path asideName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + utcStamp();
  std::filesystem::path candidate = base;
  for (int n = 2; taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace plat
