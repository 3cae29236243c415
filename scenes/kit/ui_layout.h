// Where kit UI elements sit in their parent, in 1280×720 reference pixels:
// an anchor point of the parent, the element's own point that sits there, and
// an offset between the two; and rows, columns and grids of a container's children.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace kit {

enum class Anchor { topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight };

// The point of a rect an anchor names: (0,0) top-left to (1,1) bottom-right.
plat::Vec2 anchorPoint(Anchor anchor);

struct Place {
  Anchor anchor = Anchor::center;  // of the parent
  Anchor pivot = Anchor::center;   // of the element
  plat::Vec2 offset{0.0f};         // from the anchor to the pivot; y grows down
  plat::Vec2 size{100.0f};
  bool fill = false;  // covers the parent, ignoring the rest

  // The element's `anchor` point sits at the parent's `anchor` point, moved by offset:
  // at(Anchor::topRight, {-20, 20}, {80, 80}) keeps a button 20 px from the top-right corner.
  static Place at(Anchor anchor, plat::Vec2 offset, plat::Vec2 size) {
    return {anchor, anchor, offset, size, false};
  }
  // Centred at `offset` from the parent's `anchor` point.
  static Place centredFrom(Anchor anchor, plat::Vec2 offset, plat::Vec2 size) {
    return {anchor, Anchor::center, offset, size, false};
  }
  // Centred on `centre`, measured from the parent's top-left corner.
  static Place centredAt(plat::Vec2 centre, plat::Vec2 size) {
    return {Anchor::topLeft, Anchor::center, centre, size, false};
  }
  static Place filling() { return {Anchor::center, Anchor::center, {}, {}, true}; }

  void applyTo(plat::UiRect& rect) const;
};

// Lines up the container's children (each keeps its size) as one block
// centred in the container, left to right or top to bottom, `gap` apart.
void arrangeRow(plat::GameObject& container, float gap);
void arrangeColumn(plat::GameObject& container, float gap);
// Cells of `cellSize` filled left to right, `columns` to a line, centred as a block.
void arrangeGrid(plat::GameObject& container, int columns, plat::Vec2 cellSize, plat::Vec2 gap);

}  // namespace kit
