// The game's icons: every SVG file in assets/ui/icons, drawn into atlas pieces named
// "icon-" and the file's name ("icon-pause" from pause.svg), sharp at twice the
// reference size. docs/style.md lists them.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/render/svg_picture.h"
#include "platform/render/texture_atlas.h"

namespace kit::style {

// The SVG file drawn with its longer side longSidePx; nothing, with a warning naming the file,
// when it cannot be read or drawn.
std::optional<plat::SvgPixels> drawSvgFile(const std::filesystem::path& file, int longSidePx);

// In file-name order; a file that cannot be read or drawn is left out with a warning naming it.
std::vector<plat::AtlasPiece> drawIcons(const std::filesystem::path& folder);

}  // namespace kit::style
