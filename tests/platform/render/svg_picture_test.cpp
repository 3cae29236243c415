// SVG documents drawn to straight-alpha pixels in their own proportions.
#include "platform/render/svg_picture.h"

#include <gtest/gtest.h>

namespace {

// The left half is covered by red at half opacity and the right half by nothing, so one picture
// shows both a partly transparent and an empty texel.
constexpr const char* kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000" fill-opacity="0.5"/></svg>)";

TEST(SvgPictureTest, DrawsTheDocumentInItsProportionsWithStraightAlpha) {
  // Only the width is asked for; the height follows from the document's 40 by 20, so a width of 80
  // gives 40.
  const plat::SvgPixels p = plat::rasterizeSvg(kHalfRed, 80);
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(p.width, 80);
  EXPECT_EQ(p.height, 40);
  ASSERT_EQ(p.rgba.size(), 80u * 40u * 4u);
  const auto texel = [&](int x, int y) {
    return &p.rgba[(static_cast<std::size_t>(y) * 80 + x) * 4];
  };
  // With colour still multiplied by alpha, this byte would be about 128 and the red would be
  // darkened a second time when blended.
  EXPECT_EQ(texel(10, 20)[0], 255) << "red unmultiplied from its half alpha";
  EXPECT_EQ(texel(10, 20)[1], 0);
  EXPECT_NEAR(texel(10, 20)[3], 128, 1);
  EXPECT_EQ(texel(70, 20)[3], 0) << "the right half is empty";
}

TEST(SvgPictureTest, BadDocumentsGiveNoPixelsAndAReason) {
  for (const char* document : {"", "<svg", "not xml at all"}) {
    const plat::SvgPixels p = plat::rasterizeSvg(document, 64);
    EXPECT_TRUE(p.rgba.empty()) << document;
    EXPECT_FALSE(p.error.empty()) << document;
  }
  // A sound document also yields no pixels when the requested width is zero.
  EXPECT_TRUE(plat::rasterizeSvg(kHalfRed, 0).rgba.empty());
}

}  // namespace
