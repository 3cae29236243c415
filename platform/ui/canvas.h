// The root of a UI tree, and how the reference canvas is fitted to the window:
// scaled uniformly to fit, centred, with bars on the sides that are left over.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/ui_rect.h"

namespace plat {

// Canvases are drawn (and hit) in ascending sortOrder; equal orders keep object order.
class Canvas : public Behaviour {
 public:
  int sortOrder = 0;
};

struct CanvasMapping {
  float scale = 1.0f;
  Vec2 originPx{0.0f};  // window pixel of the canvas's top-left corner

  static CanvasMapping fit(Vec2 windowSizePx);
  Vec2 toCanvas(Vec2 windowPx) const { return (windowPx - originPx) / scale; }
  Vec2 toWindow(Vec2 canvasPoint) const { return originPx + canvasPoint * scale; }
  Rect toWindow(const Rect& canvasRect) const {
    return Rect{toWindow(canvasRect.min), canvasRect.size * scale};
  }
};

}  // namespace plat
