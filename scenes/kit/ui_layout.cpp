/*
 * Turns anchor names into fractions of a rect and writes positions into UiRect fields, for a
 * single element or for a container's children. The row, column and grid functions gather the
 * children's rects, measure the whole block, then centre the children one by one around the
 * container's middle. They work once on the sizes they find, so a child added or resized later
 * needs another call.
 */
#include "scenes/kit/ui_layout.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace kit {
namespace {

using plat::UiRect;
using plat::Vec2;

std::vector<UiRect*> childRects(const plat::GameObject& container) {
  std::vector<UiRect*> rects;
  for (const auto& child : container.children())
    if (UiRect* rect = child->getBehaviour<UiRect>()) rects.push_back(rect);
  return rects;
}

void centreOn(UiRect& rect, Vec2 centreFromMiddle) {
  rect.fillParent = false;
  rect.anchor = rect.pivot = Vec2{0.5f};
  rect.offset = centreFromMiddle;
}

// Lays the children along one axis: 0 for a row, 1 for a column.
void arrangeLine(const plat::GameObject& container, float gap, int axis) {
  const std::vector<UiRect*> rects = childRects(container);
  float length = 0.0f;
  for (const UiRect* r : rects) length += r->size[axis];
  // n children have n - 1 gaps; the max keeps an empty container from wrapping the unsigned count
  // below zero.
  length += gap * static_cast<float>(std::max<std::size_t>(rects.size(), 1) - 1);
  float start = -0.5f * length;
  for (UiRect* r : rects) {
    Vec2 centre{0.0f};
    // Sizes 100 and 50 with gap 10 make a length of 160, so the centres land at -30 and 55.
    centre[axis] = start + 0.5f * r->size[axis];
    centreOn(*r, centre);
    start += r->size[axis] + gap;
  }
}

}  // namespace

Vec2 anchorPoint(Anchor anchor) {
  // The enum runs row by row in threes, so its order matters: right is 5, giving column 2 and row
  // 1, or (1, 0.5).
  const int i = static_cast<int>(anchor);
  return Vec2{static_cast<float>(i % 3), static_cast<float>(i / 3)} * 0.5f;
}

void Place::applyTo(UiRect& rect) const {
  rect.fillParent = fill;
  rect.anchor = anchorPoint(anchor);
  rect.pivot = anchorPoint(pivot);
  rect.offset = offset;
  rect.size = size;
}

void arrangeRow(plat::GameObject& container, float gap) {
  arrangeLine(container, gap, 0);
}

void arrangeColumn(plat::GameObject& container, float gap) {
  arrangeLine(container, gap, 1);
}

void arrangeGrid(plat::GameObject& container, int columns, Vec2 cellSize, Vec2 gap) {
  assert(columns > 0);
  const std::vector<UiRect*> rects = childRects(container);
  const int count = static_cast<int>(rects.size());
  // Rounds up: 5 children in 3 columns take (5 + 2) / 3 = 2 rows, and the short last row fills
  // from the left.
  const int rows = (count + columns - 1) / columns;
  const Vec2 step = cellSize + gap;
  const Vec2 block{static_cast<float>(std::min(count, columns)) * step.x - gap.x,
                   static_cast<float>(rows) * step.y - gap.y};
  for (int i = 0; i < count; ++i) {
    const Vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
    rects[static_cast<std::size_t>(i)]->size = cellSize;
    centreOn(*rects[static_cast<std::size_t>(i)], -0.5f * block + cell * step + 0.5f * cellSize);
  }
}

}  // namespace kit
