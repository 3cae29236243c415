/*
 * Works out the player's folders from the environment, with the XDG variables ahead of HOME. Only
 * the temporary folder is created here; the other functions just return paths.
 */
#include "app/data_folder.h"

#include <cstdlib>
#include <string>

namespace app {
namespace {

// $variable/offroad, else ~/underHome/offroad. A relative path in the variable
// is to be ignored, as the base directory rules say.
std::optional<std::filesystem::path> baseFolder(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "offroad";
  // An empty HOME counts as unset, or the result would be relative to the working directory.
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / underHome / "offroad";
  return std::nullopt;
}

}  // namespace

std::filesystem::path userDataFolder() {
  return baseFolder("XDG_DATA_HOME", ".local/share")
      .value_or(std::filesystem::current_path() / "offroad-data");
}

std::optional<std::filesystem::path> userSettingsFile() {
  const auto folder = baseFolder("XDG_CONFIG_HOME", ".config");
  // Settings have no fallback in the working directory, unlike save data.
  if (!folder) return std::nullopt;
  return *folder / "settings.json";
}

std::optional<std::filesystem::path> freshTemporaryFolder() {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::string pattern = (base / "offroad-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so pattern must be writable and afterwards
  // holds the real path.
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

}  // namespace app
