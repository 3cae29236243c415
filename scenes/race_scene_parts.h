// The pieces of scene 3, built by race_scene.cpp (world) and race_scene_ui.cpp (interface).
#pragma once

#include "platform/core/runtime.h"
#include "platform/vehicle/minimap.h"

class racinggamemanager;

namespace race_scene {

// Every panel, screen, label, picture and button of the race controller; the HUD's
// minimap shows `map`, the chosen track's.
void buildRaceUi(plat::Runtime& runtime, racinggamemanager& rm, const plat::MapContent& map);

}  // namespace race_scene
