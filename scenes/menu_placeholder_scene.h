// Scene 1 until the main menu is built: a label saying so, so that a run
// started at the boot scene has somewhere to arrive and goes on.
#pragma once

#include "platform/core/runtime.h"

void buildMenuPlaceholderScene(plat::Runtime& runtime);
