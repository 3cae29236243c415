#include "app/contact_sheet.h"

#include <gtest/gtest.h>

#include "platform/render/font.h"

namespace {

app::Picture solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  app::Picture p{width, height, {}};
  for (int i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
  return p;
}

const std::uint8_t* pixel(const app::Picture& p, int x, int y) {
  return &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                  static_cast<std::size_t>(x)) *
                 4];
}

TEST(ContactSheet, ThumbnailAveragesTheBlockEachPixelCovers) {
  app::Picture picture = solid(4, 2, 0, 0, 0);
  // The left half white, so each of the two thumbnail pixels is one half's mean.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      std::fill_n(picture.rgba.begin() + (y * 4 + x) * 4, 3, std::uint8_t{255});
  picture.rgba[(1 * 4 + 3) * 4] = 200;  // one red texel in the right half
  const app::Picture small = app::thumbnail(picture, 2);
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 1);
  EXPECT_EQ(pixel(small, 0, 0)[0], 255);
  EXPECT_EQ(pixel(small, 1, 0)[0], 50);
  EXPECT_EQ(pixel(small, 1, 0)[1], 0);
}

TEST(ContactSheet, LaysThumbnailsOutInRowsWithTheirNames) {
  const app::SheetLayout layout{.columns = 2, .marginPx = 4, .labelPx = 16};
  const std::vector<app::SheetEntry> entries{{"red", solid(40, 20, 255, 0, 0)},
                                             {"green", solid(40, 20, 0, 255, 0)},
                                             {"blue", solid(40, 20, 0, 0, 255)}};
  const auto font = plat::Font::loadDefault();
  const app::Picture sheet = app::contactSheet(entries, font.get(), layout);
  EXPECT_EQ(sheet.width, 4 + 2 * (40 + 4));
  EXPECT_EQ(sheet.height, 4 + 2 * (20 + 16 + 4));
  EXPECT_EQ(pixel(sheet, 4, 4)[0], 255);
  EXPECT_EQ(pixel(sheet, 4 + 44, 4)[1], 255);
  EXPECT_EQ(pixel(sheet, 4 + 39, 4 + 40 + 19)[2], 255);
  // An empty cell keeps the background.
  EXPECT_EQ(pixel(sheet, 4 + 44 + 20, 4 + 40 + 10)[2], pixel(sheet, 0, 0)[2]);
  if (!font) GTEST_SKIP() << "no font to write the names with";
  int lit = 0;
  for (int y = 4 + 20; y < 4 + 36; ++y)
    for (int x = 4; x < 44; ++x) lit += pixel(sheet, x, y)[0] > 128 ? 1 : 0;
  EXPECT_GT(lit, 10) << "the name under the first thumbnail";
}

// A fresh font meets the "fi" ligature first in the name itself, so its glyph
// joins the atlas while the name is laid out.
TEST(ContactSheet, WritesANameWhoseFirstLettersJoin) {
  const app::SheetLayout layout{.columns = 1, .marginPx = 4, .labelPx = 16};
  const auto font = plat::Font::loadDefault();
  if (!font) GTEST_SKIP() << "no font to write the names with";
  const app::Picture sheet =
      app::contactSheet({{"fi", solid(40, 20, 0, 0, 0)}}, font.get(), layout);
  int lit = 0;
  for (int y = 4 + 20; y < 4 + 36; ++y)
    for (int x = 4; x < 44; ++x) lit += pixel(sheet, x, y)[0] > 128 ? 1 : 0;
  EXPECT_GT(lit, 10);
}

}  // namespace
