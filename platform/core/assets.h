// Where the game's content files (assets/) are found, from where the
// executable is: $OFFROAD_ASSETS when set, else ../share/offroad as installed,
// else an "assets" or "share/offroad" folder beside it or a few folders above it
// (a checkout, or a build tree, which links share/offroad to the checkout's assets).
#pragma once

#include <filesystem>

namespace plat {

std::filesystem::path assetsDir();
// The same search for an executable in that folder.
std::filesystem::path assetsDirFor(const std::filesystem::path& executableFolder);
std::filesystem::path assetPath(const std::filesystem::path& relative);
// The game's icon of this size, where the installed layout puts it beside the
// content (share/icons/hicolor); a build tree mirrors that layout.
std::filesystem::path iconFile(int sizePx);

}  // namespace plat
