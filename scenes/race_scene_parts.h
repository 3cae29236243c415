// The pieces of scene 3, built by race_scene.cpp (world) and race_scene_ui.cpp (interface).
#pragma once

#include "platform/core/runtime.h"

class racinggamemanager;

namespace race_scene {

// Every panel, screen, label, picture and button of the race controller.
void buildRaceUi(plat::Runtime& runtime, racinggamemanager& rm);

}  // namespace race_scene
