// What the off-road and race scenes add for the player's best runs: the
// recorder, the ghost and its model, the split label under the timer, the
// best-time label of the finish panel and the ghost toggle of the settings;
// and for the menu, the best time on each level button.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "scenes/kit/ui_layout.h"

class BestRunRecorder;
class GhostCar;

namespace best_run_parts {

struct Parts {
  BestRunRecorder& recorder;
  GhostCar& ghost;
};

// `mode` names the store keys of the scene's best runs.
Parts addRecorderAndGhost(plat::Runtime& runtime, const char* mode);

void addSplitLabel(plat::GameObject& hud, kit::Place place, BestRunRecorder& recorder);
void addBestTimeLabel(plat::GameObject& finishWindow, kit::Place place, BestRunRecorder& recorder);
void addGhostToggle(plat::GameObject& settingsWindow, kit::Place place, GhostCar& ghost);
// A best-time caption at the foot of each level button, filled when `panel` opens.
void addBestTimes(plat::GameObject& panel, const std::vector<plat::Ref<plat::GameObject>>& buttons,
                  const char* mode);

}  // namespace best_run_parts
