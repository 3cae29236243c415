// Registers every scene the game has by index: 0 boot, 1 menu, 2 off-road,
// 3 race, 4 ad test harness; and names the ones not built yet.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime.h"

namespace scenes {

void registerGameScenes(plat::Runtime& runtime);
// What a player would miss, one line per scene index that has no builder yet.
std::vector<std::string> missingScenes(const plat::Runtime& runtime);

}  // namespace scenes
