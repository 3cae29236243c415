// What a driver reads on a play scene's HUD: a speed dial ("speedReadout",
// its number in "speedText") and a minimap ("minimap") with the route, the
// checkpoints, the finish, the player ("playerDot") and an opponent
// ("opponentDot"); and the settings' switch that shows or hides both.
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/vehicle/minimap.h"
#include "platform/vehicle/speed_readout.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/ui_layout.h"
#include "shell/HudDisplays.h"

namespace kit {

struct DriverDisplaysSetup {
  plat::MapContent map;
  std::function<plat::GameObject*()> player;
  std::function<plat::GameObject*()> opponent;  // empty: none
};

// A built level's map: its first spawn point, then its route; its checkpoints; and the
// first trigger that `isFinish` picks.
plat::MapContent mapOf(const BuiltLevel& level,
                       const std::function<bool(const plat::GameObject&)>& isFinish);

// Both displays on the HUD's left edge, below its top bar and above the steering.
HudDisplays& addDriverDisplays(plat::GameObject& hud, const DriverDisplaysSetup& setup);

// A labelled switch ("speedMapToggle") in a settings window, bound to the displays' choice.
void addDriverDisplaysSwitch(plat::GameObject& window, Place place, HudDisplays& displays);

}  // namespace kit
