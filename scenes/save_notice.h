// The save-failure notice, built once for the whole run: a canvas of its own above every
// scene's, kept across scene loads.
#pragma once

#include "platform/core/runtime.h"

namespace scenes {

void buildSaveNotice(plat::Runtime& runtime);

}  // namespace scenes
