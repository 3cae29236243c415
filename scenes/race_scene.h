// Scene 3: the race tracks. The stored track read from assets/tracks, the
// player's vehicles by number, seven computer-driven opponents, the chase,
// countdown and finish cameras, the countdown sounds and music, and the race
// interface (HUD, versus and countdown screens, pause, win, lose, finish and
// failed panels, the gift offer, loading), all named after their fields.
#pragma once

#include "platform/core/runtime.h"

void buildRaceScene(plat::Runtime& runtime);
void registerRaceOperations();
