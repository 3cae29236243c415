/*
 * Switches the object's UiRect between two offsets; an empty neighbour counts as inactive, and
 * without a UiRect nothing moves.
 */
#include "platform/ui/makes_room.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"

namespace plat {

void MakesRoom::place() {
  if (auto* rect = gameObject().getBehaviour<UiRect>())
    rect->offset = neighbour && neighbour->activeInHierarchy() ? offsetBeside : offsetAlone;
}

}  // namespace plat
