// The scene's light and air: one sun, ambient light and distance fog.
#pragma once

#include "platform/core/math.h"
#include "platform/core/runtime.h"

namespace plat {

struct RenderSettings {
  Vec3 sunDirectionWS{-0.4f, -0.8f, 0.45f};  // direction the light travels
  Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
  Color ambientColor{0.42f, 0.45f, 0.52f, 1.0f};
  bool fog = true;
  Color fogColor{0.70f, 0.80f, 0.90f, 1.0f};
  float fogStartM = 60.0f;
  float fogEndM = 260.0f;

  // The active scene's; a scene builder sets what it needs, and the next
  // scene starts from the defaults again.
  static RenderSettings& of(Runtime& runtime);
};

}  // namespace plat
