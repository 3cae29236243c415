// Finds the game's content folder: $OFFROAD_ASSETS when set, else an
// "assets" folder beside the executable or up to three folders above it,
// else the source tree's.
#pragma once

#include <filesystem>

namespace plat {

std::filesystem::path findAssetsDir();

}  // namespace plat
