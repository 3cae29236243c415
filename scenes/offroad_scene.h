// Scene 2: the ten off-road levels read from assets/levels/, one shown at a
// time by the level controller, the sixteen drivable vehicles, the chase
// camera, the weather, the in-play controls and every panel of a level's
// play and end, with their sounds.
#pragma once

#include "platform/core/runtime.h"
#include "scenes/kit/level_check.h"

inline constexpr int kOffroadLevelCount = 10;  // levels/level0.json to level9.json

void buildOffroadScene(plat::Runtime& runtime);
// What level N's file must hold to be played in this scene.
kit::PlayNeeds offroadLevelNeeds(int level);
// The operations the scene's buttons and scripts call.
void registerOffroadOperations();
