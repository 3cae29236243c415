// Glyph bitmaps packed row by row into one coverage texture, with opaque
// white rows at its foot for plain colour; glyphs are added as text needs them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace plat {

class GlyphAtlas {
 public:
  static constexpr int kSizePx = 1024;
  static constexpr int kWhiteRows = 8;
  GlyphAtlas();

  struct Slot {
    Vec2 uvMin, uvMax;
    Vec2 offsetPx, sizePx;  // from the pen, y down, in raster pixels
  };
  // Copies a bitmap (`pitch` bytes a row) in; nothing when the atlas is full.
  std::optional<Slot> add(const std::uint8_t* rows, int width, int height, int pitch,
                          Vec2 offsetPx);
  // Forgets every glyph, for baking again at another size.
  void clear();
  // The texture with every glyph added so far; the GPU takes it again after a change.
  const std::shared_ptr<Texture>& texture();

 private:
  // The texture lets go of its texels once uploaded; this copy lets glyphs be added later.
  std::vector<std::uint8_t> coverage_;
  std::shared_ptr<Texture> texture_;
  int x_ = 0, y_ = 0, rowHeight_ = 0;
  bool changed_ = true;
};

}  // namespace plat
