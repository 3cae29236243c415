/*
 * Decides for one object whether a press ends there and on which control, looking first at the
 * object, then at its ancestors.
 */
#include "platform/ui/press_stop.h"

namespace plat {
namespace {

Selectable* selectableOn(const GameObject& object) {
  for (Selectable* s : object.getBehaviours<Selectable>())
    if (s->enabled()) return s;
  return nullptr;
}

bool blocksPointer(const GameObject& object) {
  for (const Graphic* g : object.getBehaviours<Graphic>())
    if (g->enabled() && g->raycastTarget) return true;
  return false;
}

Selectable* selectableAbove(const GameObject& object) {
  // Takes the nearest enabled control even if it refuses the pointer; pressStopAt tests that.
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (Selectable* s = selectableOn(*p)) return s;
  return nullptr;
}

}  // namespace

std::optional<Selectable*> pressStopAt(const GameObject& object) {
  Selectable* control = selectableOn(object);
  if (!control) {
    if (!blocksPointer(object)) return std::nullopt;
    control = selectableAbove(object);
    if (!control) return nullptr;
  }
  // A label whose control refuses the pointer lets the press through too.
  if (control->acceptsPointer()) return control;
  return std::nullopt;
}

}  // namespace plat
