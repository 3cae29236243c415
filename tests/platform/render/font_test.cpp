// The font's atlas: whatever size is asked for, every glyph is baked inside
// the atlas above its white rows, drawn, and measured as at the usual size;
// a size whose glyphs do not fit is baked smaller, with an error logged.
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"

namespace {

using plat::Font;
using plat::Log;
using plat::LogLevel;

std::string utf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// Rows at the atlas's foot that are wholly opaque: the white patch.
int whiteRows(const plat::Texture& atlas) {
  const auto& texels = atlas.texels();
  int rows = 0;
  for (int y = atlas.height() - 1; y >= 0; --y, ++rows)
    for (int x = 0; x < atlas.width(); ++x)
      if (texels[static_cast<std::size_t>(y * atlas.width() + x)] != 0xff) return rows;
  return rows;
}

int coverageIn(const plat::Texture& atlas, const Font::GlyphQuad& q) {
  int covered = 0;
  const auto px = [&](float u, int size) { return static_cast<int>(u * static_cast<float>(size)); };
  for (int y = px(q.uvMin.y, atlas.height()); y < px(q.uvMax.y, atlas.height()); ++y)
    for (int x = px(q.uvMin.x, atlas.width()); x < px(q.uvMax.x, atlas.width()); ++x)
      if (atlas.texels()[static_cast<std::size_t>(y * atlas.width() + x)] > 0) ++covered;
  return covered;
}

struct Case {
  float askedPx;
  bool reported;  // an error says the size was not used
};

TEST(FontTest, EveryGlyphIsBakedInsideTheAtlasAndSizesThatDoNotFitAreBakedSmaller) {
  Log::setEchoLevel(LogLevel::error);
  const auto usual = Font::loadDefault();
  ASSERT_NE(usual, nullptr) << "DejaVu Sans is part of the build's dependencies";
  const float wagonPx = usual->measurePx("Wagon", 40.0f);
  for (const Case c : {Case{48.0f, false}, Case{400.0f, true}, Case{1e9f, true}, Case{-3.0f, true},
                       Case{std::numeric_limits<float>::quiet_NaN(), true}}) {
    SCOPED_TRACE("asked for " + std::to_string(c.askedPx) + " px");
    const std::size_t mark = Log::count();
    const auto font = Font::load(Font::defaultFile(), c.askedPx);
    ASSERT_NE(font, nullptr);
    int errors = 0;
    for (const auto& line : Log::linesSince(mark))
      if (line.level == LogLevel::error && line.text.find("baked at") != std::string::npos)
        ++errors;
    EXPECT_EQ(errors, c.reported ? 1 : 0);

    const plat::Texture& atlas = *font->atlas();
    const int white = whiteRows(atlas);
    EXPECT_GE(white, 8) << "the white patch for plain rects";
    const float glyphsEndV = 1.0f - static_cast<float>(white) / static_cast<float>(atlas.height());
    std::string faults;
    for (char32_t ch = 33; ch < 256; ch = ch == 126 ? 161 : ch + 1)
      font->layout(utf8(ch), {0.0f, 0.0f}, 40.0f, [&](const Font::GlyphQuad& q) {
        const char* fault = !(q.minPx.x < q.maxPx.x)               ? "no size"
                            : q.uvMin.x < 0.0f || q.uvMin.y < 0.0f ? "outside the atlas"
                            : q.uvMax.x > 1.0f                     ? "outside the atlas"
                            : q.uvMax.y > glyphsEndV               ? "in the white rows"
                            : coverageIn(atlas, q) == 0            ? "not drawn"
                                                                   : nullptr;
        if (fault) faults += "U+" + std::to_string(ch) + " " + fault + "; ";
      });
    EXPECT_EQ(faults, "");
    EXPECT_NEAR(font->measurePx("Wagon", 40.0f), wagonPx, 0.05f * wagonPx);
  }
}

}  // namespace
