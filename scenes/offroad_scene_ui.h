// The off-road scene's interface and sounds: the in-play controls and labels,
// the pause, settings, win, failure, finish, failed, chance, fade and loading
// panels, the screen overlays, the warnings, the rewarded-ad wait dialog, the
// vehicle offer, and the coin, click and background sounds.
#pragma once

#include <string>

#include "platform/core/runtime.h"
#include "platform/vehicle/minimap.h"

class levelsGameManager;

namespace offroadscene {

// The sparkle left where a coin was picked up; it removes itself.
plat::ObjectTemplate coinSparkle();
void addSounds(plat::Runtime& runtime, levelsGameManager& lg);
// The HUD's minimap shows `map`, the chosen level's.
void addInPlayUi(plat::Runtime& runtime, levelsGameManager& lg, const plat::MapContent& map);

}  // namespace offroadscene
