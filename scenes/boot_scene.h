// Scene 0: the boot flow's Loading behaviour with its consent popup and loading
// panel, and the task scheduler that the analytics manager's delayed events need
// in every later scene.
#pragma once

#include "platform/core/runtime.h"

class Loading;

void buildBootScene(plat::Runtime& runtime);
// The services the boot flow starts once consent is settled: ads, then analytics.
void addServiceStart(Loading& loading);
