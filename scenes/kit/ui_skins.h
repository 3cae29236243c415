// The style's control skins drawn in code, white to grey so a control's
// colour tints them: rounded panels and buttons with a soft top-to-bottom
// shade, a rim and a drop shadow; a disc for round controls; the focus glow.
#pragma once

#include <vector>

#include "platform/render/texture_atlas.h"

namespace kit::style {

std::vector<plat::AtlasPiece> drawSkins();

}  // namespace kit::style
