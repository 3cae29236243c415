// Scene 2: the ten off-road levels read from assets/levels/, one shown at a
// time by the level controller, the sixteen drivable vehicles, the chase
// camera, the weather, the in-play controls and every panel of a level's
// play and end, with their sounds.
#pragma once

#include "platform/core/runtime.h"

void buildOffroadScene(plat::Runtime& runtime);
// The operations the scene's buttons and scripts call.
void registerOffroadOperations();
