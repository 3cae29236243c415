// Scene 3: the race tracks. The stored track read from assets/tracks, the
// player's vehicles by number, seven computer-driven opponents, the chase,
// countdown and finish cameras, the countdown sounds and music, and the race
// interface (HUD, versus and countdown screens, pause, win, lose, finish and
// failed panels, the gift offer, loading), all named after their fields.
#pragma once

#include "platform/core/runtime.h"
#include "scenes/kit/level_check.h"

inline constexpr int kRaceTrackCount = 10;  // tracks/track0.json to track9.json

void buildRaceScene(plat::Runtime& runtime);
// What track N's file must hold to be raced in this scene.
kit::PlayNeeds raceTrackNeeds(int track);
void registerRaceOperations();
