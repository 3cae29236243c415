// A scene load behind a loading screen: the screen is shown and, every frame
// until the load is done, the bar follows the load's progress ÷ 0.9 (a load
// reports at most 0.9 until it activates), clamped to 0..1.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/ui/slider.h"

namespace plat {

class Runtime;

Sequence loadSceneWithBar(Runtime& runtime, int sceneIndex, Ref<GameObject> screen,
                          Ref<Slider> bar);

}  // namespace plat
