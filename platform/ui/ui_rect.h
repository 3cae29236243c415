// Layout of UI elements in the 1280×720 reference canvas (origin top-left, y
// down, units are reference pixels). Each element's rect is placed relative to
// the rect of its nearest UI parent, or to its canvas's rect.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace plat {

inline constexpr Vec2 kReferenceCanvasSize{1280.0f, 720.0f};

struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // Edges included at the top-left, excluded at the bottom-right, so that
  // rects sharing an edge never both contain a point.
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// anchor: a point of the parent rect, (0,0) its top-left and (1,1) its bottom-right;
// pivot: the matching point of this rect; offset: from the anchor to the pivot.
class UiRect : public Behaviour {
 public:
  Vec2 anchor{0.5f};
  Vec2 pivot{0.5f};
  Vec2 offset{0.0f};
  Vec2 size{100.0f};
  bool fillParent = false;  // takes the parent's rect, ignoring the fields above

  // Absolute rect in reference canvas coordinates.
  Rect canvasRect() const;
  // Centres the rect on `centre`, measured from the parent rect's top-left corner.
  void place(Vec2 centre, Vec2 rectSize);

  Rect placeIn(const Rect& parent) const;
};

// The rect of the nearest UI ancestor of `object` (a canvas counts), or the reference canvas.
Rect parentCanvasRect(const GameObject& object);
// The object's own rect; an object without a UiRect covers its parent's.
Rect canvasRectOf(const GameObject& object);

}  // namespace plat
