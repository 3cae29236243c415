// Vector pictures (SVG, drawn with librsvg) turned into pixels at the size
// asked for, so icons stay sharp however big the window is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct SvgPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom; empty on failure
  std::string error;               // why nothing was drawn
};

// The document in its own proportions, its longer side longSidePx. A malformed document gives
// no pixels and the parser's reason.
SvgPixels rasterizeSvg(std::string_view document, int longSidePx);

}  // namespace plat
