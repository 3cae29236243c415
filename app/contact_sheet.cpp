/*
 * Shrinks pictures by averaging blocks of pixels, and composes the results into one captioned RGBA
 * picture. contactSheet sizes its cells from the largest thumbnail, fills the background, then
 * pastes each tile and draws its name glyph by glyph from the font's atlas. Pictures hold four
 * bytes a pixel in rows without padding, and the code finds its place in them through one offset
 * function.
 */
#include "app/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"

namespace app {
namespace {

constexpr std::uint8_t kBackground[4] = {24, 26, 30, 255};
constexpr float kLabelTextShare = 0.72f;  // of the label band's height

// Byte offset of pixel (x, y). Widening before the multiplication keeps large pictures from
// overflowing int. With x = 0 and y = height it gives the size of the whole buffer.
std::size_t at(int width, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
          static_cast<std::size_t>(x)) *
         4;
}

// Copies whole rows, alpha included, without clipping, so the tile must fit inside the sheet;
// contactSheet's cell size sees to that.
void paste(Picture& sheet, const Picture& tile, int left, int top) {
  for (int y = 0; y < tile.height; ++y)
    std::copy_n(tile.rgba.begin() + static_cast<std::ptrdiff_t>(at(tile.width, 0, y)),
                static_cast<std::ptrdiff_t>(tile.width) * 4,
                sheet.rgba.begin() + static_cast<std::ptrdiff_t>(at(sheet.width, left, top + y)));
}

// The mean coverage of the atlas texels under one sheet pixel of a glyph.
float coverageUnder(const plat::Texture& atlas, float u0, float v0, float u1, float v1) {
  const auto& texels = atlas.texels();
  const auto w = static_cast<float>(atlas.width()), h = static_cast<float>(atlas.height());
  const int x0 = std::clamp(static_cast<int>(u0 * w), 0, atlas.width() - 1);
  const int y0 = std::clamp(static_cast<int>(v0 * h), 0, atlas.height() - 1);
  // The end is kept at least one texel past the start, so the division below never meets zero. In
  // an atlas 256 wide, u from 0.5 to 0.502 covers texel 128 alone.
  const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * w)), x0 + 1, atlas.width());
  const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * h)), y0 + 1, atlas.height());
  float sum = 0.0f;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      sum += texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width()) +
                    static_cast<std::size_t>(x)];
  return sum / (255.0f * static_cast<float>((x1 - x0) * (y1 - y0)));
}

void drawGlyph(Picture& sheet, const plat::Texture& atlas, const plat::Font::GlyphQuad& q) {
  const float w = q.maxPx.x - q.minPx.x, h = q.maxPx.y - q.minPx.y;
  // An empty quad would make the mappings below divide by zero.
  if (w <= 0.0f || h <= 0.0f) return;
  const int left = std::max(0, static_cast<int>(q.minPx.x));
  const int top = std::max(0, static_cast<int>(q.minPx.y));
  const int right = std::min(sheet.width, static_cast<int>(std::ceil(q.maxPx.x)));
  const int bottom = std::min(sheet.height, static_cast<int>(std::ceil(q.maxPx.y)));
  // Measured from the quad's own corner, not the clipped one, so a glyph cut off by the sheet's
  // edge keeps its scale.
  const auto u = [&](float x) { return q.uvMin.x + (x - q.minPx.x) / w * (q.uvMax.x - q.uvMin.x); };
  const auto v = [&](float y) { return q.uvMin.y + (y - q.minPx.y) / h * (q.uvMax.y - q.uvMin.y); };
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const float c = coverageUnder(atlas, u(static_cast<float>(x)), v(static_cast<float>(y)),
                                    u(static_cast<float>(x + 1)), v(static_cast<float>(y + 1)));
      std::uint8_t* p = &sheet.rgba[at(sheet.width, x, y)];
      // Blends towards white and leaves alpha alone: 24 at half coverage becomes 24 + 231 * 0.5 =
      // 139.5, rounded to 140.
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<std::uint8_t>(std::lround(p[k] + (255.0f - p[k]) * std::min(c, 1.0f)));
    }
}

void label(Picture& sheet, const plat::Font& font, const std::string& text, int left, int top,
           int bandPx) {
  const float size = static_cast<float>(bandPx) * kLabelTextShare;
  // The pen stands on the baseline, one ascent below the band's top.
  const plat::Vec2 pen{static_cast<float>(left), static_cast<float>(top) + font.ascentPx(size)};
  // Laid out first: a glyph met for the first time (a ligature) joins the atlas then.
  std::vector<plat::Font::GlyphQuad> quads;
  font.layout(text, pen, size, [&](const plat::Font::GlyphQuad& q) { quads.push_back(q); });
  const plat::Texture& atlas = *font.atlas();
  if (atlas.texels().empty() || atlas.channels() != 1) return;
  for (const auto& q : quads) drawGlyph(sheet, atlas, q);
}

}  // namespace

Picture thumbnail(const Picture& picture, int width) {
  Picture small;
  if (picture.width <= 0 || picture.height <= 0 || width <= 0) return small;
  small.width = std::min(width, picture.width);
  // 1920 by 1080 at width 320 gives 1080 * 320 / 1920 = 180 rows; a very flat picture still keeps
  // one.
  small.height = std::max(1, picture.height * small.width / picture.width);
  small.rgba.resize(at(small.width, 0, small.height));
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      // Adjacent blocks share a bound, so each source pixel counts once even when the sizes don't
      // divide: 10 columns into 4 gives 0-2, 2-5, 5-7 and 7-10. The result is never larger than
      // the source, so no block is empty and count is never zero.
      const int x0 = x * picture.width / small.width, x1 = (x + 1) * picture.width / small.width;
      const int y0 = y * picture.height / small.height;
      const int y1 = (y + 1) * picture.height / small.height;
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int k = 0; k < 4; ++k) sum[k] += picture.rgba[at(picture.width, sx, sy) + k];
      const auto count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      for (int k = 0; k < 4; ++k)
        small.rgba[at(small.width, x, y) + k] = static_cast<std::uint8_t>(sum[k] / count);
    }
  return small;
}

Picture contactSheet(const std::vector<SheetEntry>& entries, const plat::Font* font,
                     const SheetLayout& layout) {
  int cellW = 1, cellH = 1;
  for (const SheetEntry& e : entries) {
    cellW = std::max(cellW, e.thumbnail.width);
    cellH = std::max(cellH, e.thumbnail.height);
  }
  const int columns = std::max(1, std::min(layout.columns, static_cast<int>(entries.size())));
  // Rounds up: 13 entries in 6 columns need (13 + 5) / 6 = 3 rows. No entries still give one blank
  // cell.
  const int rows = std::max(1, (static_cast<int>(entries.size()) + columns - 1) / columns);
  const int stepX = cellW + layout.marginPx, stepY = cellH + layout.labelPx + layout.marginPx;
  Picture sheet;
  sheet.width = layout.marginPx + columns * stepX;
  sheet.height = layout.marginPx + rows * stepY;
  sheet.rgba.resize(at(sheet.width, 0, sheet.height));
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4)
    std::copy_n(kBackground, 4, &sheet.rgba[i]);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // With 320 by 180 cells and the default layout the steps are 328 and 206, so entry 7 lands in
    // column 1, row 1, at (336, 214).
    const int left = layout.marginPx + static_cast<int>(i) % columns * stepX;
    const int top = layout.marginPx + static_cast<int>(i) / columns * stepY;
    paste(sheet, entries[i].thumbnail, left, top);
    if (font) label(sheet, *font, entries[i].name, left, top + cellH, layout.labelPx);
  }
  return sheet;
}

}  // namespace app
