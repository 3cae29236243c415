// Scene 4: the ad test harness, a Sample behaviour and its twelve buttons in a
// grid, each bound as "Sample.<operation>".
#pragma once

#include "platform/core/runtime.h"

void buildAdTestScene(plat::Runtime& runtime);
