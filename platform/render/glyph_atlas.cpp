/*
 * Packs glyphs left to right in rows into a buffer in main memory, and passes that buffer to the
 * shared texture only when texture() is called after a change. Once add returns nothing, clear
 * makes room again, but Slots handed out earlier then no longer match their texels.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

constexpr int kGlyphRowsPx = GlyphAtlas::kSizePx - GlyphAtlas::kWhiteRows;
// Empty texels around each glyph, enough that the smaller mipmaps do not blend neighbours.
constexpr int kPaddingPx = 4;

}  // namespace

GlyphAtlas::GlyphAtlas()
    : coverage_(static_cast<std::size_t>(kSizePx * kSizePx)),
      texture_(Texture::coverage(kSizePx, kSizePx, coverage_)) {
  // Paints the white rows and sets changed_, so the first texture() call replaces the blank texels
  // the texture was built with.
  clear();
  texture_->keepTexels = false;
  // The middle of the white rows: v = 1 - 4 / 1024, four texels from either edge, so filtering
  // picks up no glyph.
  texture_->whiteUv = Vec2{0.5f, 1.0f - 0.5f * kWhiteRows / kSizePx};
}

void GlyphAtlas::clear() {
  std::fill(coverage_.begin(), coverage_.end() - kSizePx * kWhiteRows, 0);
  std::fill(coverage_.end() - kSizePx * kWhiteRows, coverage_.end(), 0xff);
  // Kept off the edges too: the texture repeats, and its foot is the white rows.
  x_ = y_ = kPaddingPx;
  rowHeight_ = 0;
  changed_ = true;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::add(const std::uint8_t* rows, int width, int height,
                                                int pitch, Vec2 offsetPx) {
  if (x_ + width + kPaddingPx > kSizePx) {
    x_ = kPaddingPx;
    y_ += rowHeight_ + kPaddingPx;
    rowHeight_ = 0;
  }
  // Catches a glyph too wide even for a fresh row, or one that would reach the white rows.
  if (x_ + width + kPaddingPx > kSizePx || y_ + height + kPaddingPx > kGlyphRowsPx)
    return std::nullopt;
  // Copied row by row, because `pitch` can differ from the width.
  for (int row = 0; row < height; ++row)
    std::memcpy(&coverage_[static_cast<std::size_t>((y_ + row) * kSizePx + x_)],
                rows + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
  const auto uv = [](int px) { return static_cast<float>(px) / kSizePx; };
  const Slot slot{{uv(x_), uv(y_)},
                  {uv(x_ + width), uv(y_ + height)},
                  offsetPx,
                  {static_cast<float>(width), static_cast<float>(height)}};
  x_ += width + kPaddingPx;
  rowHeight_ = std::max(rowHeight_, height);
  changed_ = true;
  return slot;
}

const std::shared_ptr<Texture>& GlyphAtlas::texture() {
  if (changed_) {
    texture_->assignCoverage(coverage_);
    changed_ = false;
  }
  return texture_;
}

}  // namespace plat
