// Small pictures packed into one texture, so a UI that shows many of them
// draws in one batch: each piece becomes a named sprite (texture.h), with its
// nine-slice corners and outset kept in reference pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace plat {

struct AtlasPiece {
  std::string name;
  int width = 0;  // texels
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height RGBA8, rows top to bottom
  float texelsPerPx = 1.0f;        // texels per reference pixel: >1 stays sharp on big windows
  float cornerPx = 0.0f;           // see Sprite; reference pixels
  float outsetPx = 0.0f;
};

// Packs the pieces (with a white block, so plain rects share the batch) into one texture
// named atlasName and names a sprite after each piece. Pieces wider than the atlas, or
// whose pixels do not match their size, are left out with a warning.
std::shared_ptr<Texture> publishAtlas(const std::string& atlasName, std::vector<AtlasPiece> pieces);

}  // namespace plat
