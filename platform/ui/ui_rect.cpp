/*
 * Resolves a rect by recursion: each UiRect first asks for the rect of its nearest UI ancestor,
 * until a fillerless walk up meets a canvas or runs out of parents. Nothing is cached, so a
 * changed ancestor shows in the next call.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace plat {

Rect UiRect::placeIn(const Rect& parent) const {
  if (fillParent) return parent;
  // A parent 200 wide at 0, with the default fields, puts the pivot at 100 and the rect's min at
  // 50.
  const Vec2 pivotPoint = parent.min + parent.size * anchor + offset;
  return Rect{pivotPoint - size * pivot, size};
}

Rect UiRect::canvasRect() const {
  return placeIn(parentCanvasRect(gameObject()));
}

void UiRect::place(Vec2 centre, Vec2 rectSize) {
  anchor = Vec2{0.0f};
  pivot = Vec2{0.5f};
  offset = centre;
  size = rectSize;
  fillParent = false;
}

Rect parentCanvasRect(const GameObject& object) {
  for (const GameObject* p = object.parent(); p; p = p->parent()) {
    if (const auto* rect = p->getBehaviour<UiRect>()) return rect->canvasRect();
    if (const auto* canvas = p->getBehaviour<Canvas>()) return canvas->rect();
  }
  return Rect{Vec2{0.0f}, kReferenceCanvasSize};
}

Rect canvasRectOf(const GameObject& object) {
  if (const auto* rect = object.getBehaviour<UiRect>()) return rect->canvasRect();
  if (const auto* canvas = object.getBehaviour<Canvas>()) return canvas->rect();
  return parentCanvasRect(object);
}

}  // namespace plat
