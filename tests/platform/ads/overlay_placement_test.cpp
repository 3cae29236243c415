// Ads in windows of other shapes than the reference: scaled as the UI is and held
// to the window's edges, so a banner stays on the top edge and an MREC in its corner.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/ads/overlay.h"

namespace {

using plat::ads::OverlayRect;

// One case: a rectangle laid out for a 1280 by 720 window, the real window, and where the
// rectangle must land in it.
struct Placement {
  const char* name;
  OverlayRect reference;
  float windowWidth, windowHeight;
  OverlayRect expected;
};

// The scale is the smaller of the two window ratios. At 960 by 720 that is 0.75, so the 320 by 50
// banner becomes 240 by 37.5 and is centred at (960 - 240) / 2 = 360. The MREC keeps to the
// bottom: 720 - 187.5 = 532.5. At 1920 by 720 the height holds the scale at 1.
const Placement kPlacements[] = {
    {"bannerOnTheReference", {480, 0, 320, 50}, 1280, 720, {480, 0, 320, 50}},
    {"bannerOnAFourByThreeTop", {480, 0, 320, 50}, 960, 720, {360, 0, 240, 37.5f}},
    {"bannerTwiceAsLarge", {480, 0, 320, 50}, 2560, 1440, {960, 0, 640, 100}},
    {"mrecInAFourByThreeCorner", {0, 470, 300, 250}, 960, 720, {0, 532.5f, 225, 187.5f}},
    {"mrecOnAWideWindow", {0, 470, 300, 250}, 1920, 720, {0, 470, 300, 250}},
    {"bottomBannerOnTheBottomEdge", {480, 670, 320, 50}, 960, 720, {360, 682.5f, 240, 37.5f}},
    {"fullScreenCoversTheWindow", {0, 0, 1280, 720}, 960, 720, {0, 0, 960, 720}},
    {"closeButtonStaysTopRight", {1200, 16, 64, 64}, 960, 720, {900, 12, 48, 48}},
    {"centredViewStaysCentred", {490, 235, 300, 250}, 960, 720, {367.5f, 266.25f, 225, 187.5f}},
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const Placement& p, std::ostream* out) {
  *out << p.name;
}

class AdPlacement : public testing::TestWithParam<Placement> {};

TEST_P(AdPlacement, KeepsTheEdgeItTouches) {
  const Placement& p = GetParam();
  const OverlayRect r = plat::ads::placeInWindow(p.reference, p.windowWidth, p.windowHeight);
  EXPECT_FLOAT_EQ(r.x, p.expected.x);
  EXPECT_FLOAT_EQ(r.y, p.expected.y);
  EXPECT_FLOAT_EQ(r.width, p.expected.width);
  EXPECT_FLOAT_EQ(r.height, p.expected.height);
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AdPlacement, testing::ValuesIn(kPlacements),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AdPlacement, AWindowWithNoSizeGivesNoNaN) {
  const OverlayRect r = plat::ads::placeInWindow({480, 0, 320, 50}, 0, 0);
  EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height));
}

}  // namespace
