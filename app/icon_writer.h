// The game's icon: the first vehicle as the garage shows it, drawn by the
// game's own renderer offscreen and written as PNGs in the hicolor theme's
// sizes, folder/NxN/apps/offroad.png.
#pragma once

#include <filesystem>

namespace app {

// The process exit code: 0 when every size was written.
int writeIcons(const std::filesystem::path& folder);

}  // namespace app
