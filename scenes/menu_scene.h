// Scene 1: the main menu and garage. The name screen, the first, mode and
// level panels, the garage stage with its display vehicles and orbit camera,
// the hero cut-scene, settings, rate-us, the rewarded-ad wait dialog and the
// loading screen, all named after the fields that refer to them.
#pragma once

#include "platform/core/runtime.h"

void buildMenuScene(plat::Runtime& runtime);
