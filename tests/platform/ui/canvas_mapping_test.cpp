/*
 * Checks how the reference canvas is scaled and centred in windows of different shapes, and that
 * points convert both ways.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

TEST(CanvasMapping, FitsTheReferenceCanvasKeepingItsAspect) {
  struct Case {
    Vec2 window;
    float scale;
    Vec2 origin;  // letterbox or pillarbox bars
  };
  // The tighter axis sets the scale and the rest is split into two equal bars. For 800x800, 800 /
  // 1280 = 0.625 is less than 800 / 720, so the canvas is 450 high and leaves 350, or 175 above
  // and below.
  const std::vector<Case> cases = {
      {{1280.0f, 720.0f}, 1.0f, {0.0f, 0.0f}},    {{1920.0f, 1080.0f}, 1.5f, {0.0f, 0.0f}},
      {{800.0f, 800.0f}, 0.625f, {0.0f, 175.0f}}, {{720.0f, 1280.0f}, 0.5625f, {0.0f, 437.5f}},
      {{2560.0f, 720.0f}, 1.0f, {640.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    const CanvasMapping m = CanvasMapping::fit(c.window);
    EXPECT_FLOAT_EQ(m.scale, c.scale) << c.window.x << "x" << c.window.y;
    EXPECT_FLOAT_EQ(m.originPx.x, c.origin.x);
    EXPECT_FLOAT_EQ(m.originPx.y, c.origin.y);
    // The canvas corners land on the fitted area, and mapping back recovers them.
    const Vec2 bottomRight = m.toWindow(kReferenceCanvasSize);
    EXPECT_FLOAT_EQ(bottomRight.x, c.window.x - c.origin.x);
    EXPECT_FLOAT_EQ(bottomRight.y, c.window.y - c.origin.y);
    const Vec2 back = m.toCanvas(m.toWindow(Vec2{321.0f, 123.0f}));
    EXPECT_NEAR(back.x, 321.0f, 1e-3f);
    EXPECT_NEAR(back.y, 123.0f, 1e-3f);
  }
}

TEST(CanvasMapping, ZeroSizedWindowStaysFinite) {
  // A plain fit would give scale 0 here, and mapping back would then divide zero by zero.
  const CanvasMapping m = CanvasMapping::fit(Vec2{0.0f, 0.0f});
  const Vec2 p = m.toCanvas(Vec2{0.0f, 0.0f});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace plat
