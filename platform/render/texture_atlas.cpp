/*
 * Packs pictures into one texture of fixed width, in rows of falling height, and registers a
 * sprite for each. The pieces are filtered, sorted and placed before the pixel buffer is made,
 * because its height is known only then. The order and the slots hold pointers into the pieces
 * argument, so they are good only during the call.
 */
#include "platform/render/texture_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace plat {

namespace {

constexpr int kAtlasWidth = 1024;
// Transparent texels around each piece, so the smaller mipmap levels keep pieces apart.
constexpr int kPadding = 4;
constexpr int kWhiteSize = 4;

struct Slot {
  const AtlasPiece* piece;
  int x, y;
};

bool fits(const AtlasPiece& piece) {
  const bool sized = piece.width > 0 && piece.height > 0 &&
                     piece.rgba.size() == static_cast<std::size_t>(piece.width) *
                                              static_cast<std::size_t>(piece.height) * 4;
  const bool narrow = piece.width + 2 * kPadding <= kAtlasWidth;
  if (!sized || !narrow) Log::warning("ui atlas: picture '" + piece.name + "' left out");
  return sized && narrow;
}

// Shelves, tallest pieces first; returns the height used.
int shelve(const std::vector<const AtlasPiece*>& pieces, std::vector<Slot>& slots) {
  // The first 12×12 cell belongs to the white block (4 + 2 * 4), so a first piece lands at x = 16,
  // y = 4.
  int x = kWhiteSize + 2 * kPadding, y = 0, shelfHeight = kWhiteSize + 2 * kPadding;
  for (const AtlasPiece* piece : pieces) {
    const int w = piece->width + 2 * kPadding, h = piece->height + 2 * kPadding;
    // fits has limited pieces to 1016 texels, so with padding each one fits on a fresh shelf.
    if (x + w > kAtlasWidth) {
      y += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    slots.push_back({piece, x + kPadding, y + kPadding});
    x += w;
    shelfHeight = std::max(shelfHeight, h);
  }
  return y + shelfHeight;
}

void copyInto(std::vector<std::uint8_t>& texels, const Slot& slot) {
  const AtlasPiece& p = *slot.piece;
  // Row by row, because atlas rows are 1024 texels apart while the piece's rows are packed
  // tightly.
  for (int row = 0; row < p.height; ++row)
    std::memcpy(&texels[(static_cast<std::size_t>(slot.y + row) * kAtlasWidth + slot.x) * 4],
                &p.rgba[static_cast<std::size_t>(row) * p.width * 4],
                static_cast<std::size_t>(p.width) * 4);
}

}  // namespace

std::shared_ptr<Texture> publishAtlas(const std::string& atlasName,
                                      std::vector<AtlasPiece> pieces) {
  std::vector<const AtlasPiece*> order;
  for (const AtlasPiece& piece : pieces)
    if (fits(piece)) order.push_back(&piece);
  // Stable, so pieces of equal height keep the caller's order and the layout is repeatable.
  std::stable_sort(order.begin(), order.end(),
                   [](const AtlasPiece* a, const AtlasPiece* b) { return a->height > b->height; });
  std::vector<Slot> slots;
  // As tall as its shelves: GL 3.3 and ES 3.0 take any size, mipmaps too.
  const int height = shelve(order, slots);
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kAtlasWidth) * height * 4, 0);
  for (int y = kPadding; y < kPadding + kWhiteSize; ++y)
    std::fill_n(&texels[(static_cast<std::size_t>(y) * kAtlasWidth + kPadding) * 4], kWhiteSize * 4,
                std::uint8_t{255});
  for (const Slot& slot : slots) copyInto(texels, slot);
  auto atlas = Texture::fromPixels(kAtlasWidth, height, std::move(texels));
  const Vec2 size{static_cast<float>(kAtlasWidth), static_cast<float>(height)};
  // The block's centre, texel 6 both ways, so filtering there reads only white.
  atlas->whiteUv = (Vec2{kPadding} + Vec2{kWhiteSize * 0.5f}) / size;
  Textures::add(atlasName, atlas);
  for (const Slot& slot : slots) {
    const AtlasPiece& p = *slot.piece;
    const Vec2 origin{static_cast<float>(slot.x), static_cast<float>(slot.y)};
    // Corners go from reference pixels to texels to uv: 8 px at 2 texels each is 16 texels, or 16
    // / 1024 across.
    Textures::addSprite(
        p.name,
        {.texture = atlas,
         .uvMin = origin / size,
         .uvMax = (origin + Vec2{static_cast<float>(p.width), static_cast<float>(p.height)}) / size,
         .cornerPx = p.cornerPx,
         .cornerUv = Vec2{p.cornerPx * p.texelsPerPx} / size,
         .outsetPx = p.outsetPx});
  }
  return atlas;
}

}  // namespace plat
