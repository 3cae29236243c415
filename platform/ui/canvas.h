// The root of a UI tree, and how the reference canvas is fitted to the window:
// scaled uniformly to fit, centred, with bars on the sides that are left over.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/ui_rect.h"

namespace plat {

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

// referenceOnly: the tree lays out in the 1280×720 reference rect, bars stay empty.
// wholeWindow: the tree's rect grows over the bars to the window's edges, so
// elements anchored to an edge or corner stay at that edge of the window
// while the middle of the reference rect stays where it was.
enum class CanvasArea { referenceOnly, wholeWindow };

// Canvases are drawn (and hit) in ascending sortOrder; equal orders keep object order.
class Canvas : public Behaviour {
 public:
  int sortOrder = 0;
  CanvasArea area = CanvasArea::referenceOnly;
  // Whether keys and the gamepad move a focus through its controls (a driving
  // HUD turns this off, so the arrows only steer).
  bool keyNavigation = true;

  // The tree's root rect in reference coordinates, for the window it was last fitted to.
  Rect rect() const;
  void fitTo(Vec2 windowSizePx) { windowSizePx_ = windowSizePx; }

 private:
  Vec2 windowSizePx_ = kReferenceCanvasSize;
};

}  // namespace plat
