// Where a press stops among the objects under it, met front to back: the hit
// test of the pointer and the reach of the keys go by the same rule.
#pragma once

#include <optional>

#include "platform/core/game_object.h"
#include "platform/ui/selectable.h"

namespace plat {

// nullopt: the press goes on to what lies below. Otherwise it stops here and
// reaches the control given, or nothing (nullptr: a plain graphic blocks it).
// A control that accepts the pointer takes it; a disabled one lets it
// through; a raycast graphic belongs to the control above it (a button's
// label), else blocks.
std::optional<Selectable*> pressStopAt(const GameObject& object);

}  // namespace plat
