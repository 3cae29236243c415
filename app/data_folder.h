// Where save data lives: --data-dir, else $XDG_DATA_HOME/offroad, else
// ~/.local/share/offroad; scripts get a fresh temporary folder of their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

std::filesystem::path userDataFolder();
// A new empty folder under the system's temporary folder; nullopt when none can be made.
std::optional<std::filesystem::path> freshTemporaryFolder();

}  // namespace app
