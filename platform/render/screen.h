// The size of the drawable area in pixels, as the window (or the offscreen
// target) reports it to the current runtime. Headless runs keep the 1280×720
// default. Main thread only.
#pragma once

#include "platform/core/math.h"

namespace plat {

class Screen {
 public:
  static Vec2 sizePx();
  static void setSizePx(Vec2 sizePx);
  static float aspect() { return sizePx().x / sizePx().y; }
};

}  // namespace plat
