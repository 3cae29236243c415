// Where the game's content files (assets/) are found: $OFFROAD_ASSETS when
// set, else an "assets" folder beside the executable or up to three folders
// above it, else the source tree the build came from.
#pragma once

#include <filesystem>

namespace plat {

std::filesystem::path assetsDir();
std::filesystem::path assetPath(const std::filesystem::path& relative);

}  // namespace plat
