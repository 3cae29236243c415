/*
 * Scales by the tighter axis ratio and derives the root rect by mapping the window's corners back
 * through it.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

namespace plat {

CanvasMapping CanvasMapping::fit(Vec2 windowSizePx) {
  const Vec2 ratio = windowSizePx / kReferenceCanvasSize;
  CanvasMapping m;
  m.scale = std::max(std::min(ratio.x, ratio.y), 1e-6f);  // a minimised window has no size
  m.originPx = (windowSizePx - kReferenceCanvasSize * m.scale) * 0.5f;
  return m;
}

Rect Canvas::rect() const {
  if (area == CanvasArea::referenceOnly) return Rect{Vec2{0.0f}, kReferenceCanvasSize};
  const CanvasMapping m = CanvasMapping::fit(windowSizePx_);
  // A 1920×720 window gives scale 1 and originPx (320, 0), so min is (-320, 0).
  const Vec2 min = m.toCanvas(Vec2{0.0f});
  return Rect{min, m.toCanvas(windowSizePx_) - min};
}

}  // namespace plat
