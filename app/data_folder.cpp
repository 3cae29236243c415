#include "app/data_folder.h"

#include <cstdlib>
#include <string>

namespace app {

std::filesystem::path userDataFolder() {
  // A relative path there is to be ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "offroad";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "offroad";
  return std::filesystem::current_path() / "offroad-data";
}

std::optional<std::filesystem::path> freshTemporaryFolder() {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::string pattern = (base / "offroad-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

}  // namespace app
