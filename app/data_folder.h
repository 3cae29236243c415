// Where the player's files live: save data in --data-dir, else
// $XDG_DATA_HOME/offroad, else ~/.local/share/offroad; scripts get a fresh
// temporary folder of their own. Settings in $XDG_CONFIG_HOME/offroad, else
// ~/.config/offroad.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

std::filesystem::path userDataFolder();
// The player's own settings file; nullopt without a home folder to hold it.
std::optional<std::filesystem::path> userSettingsFile();
// A new empty folder under the system's temporary folder; nullopt when none can be made.
std::optional<std::filesystem::path> freshTemporaryFolder();

}  // namespace app
