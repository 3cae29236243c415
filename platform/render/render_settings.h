// The scene's light and air: one sun, sky and ground ambient light, the sky's
// colours and distance fog; and how much of it the renderer draws.
#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/core/runtime.h"

namespace plat {

struct RenderSettings {
  Vec3 sunDirectionWS{-0.4f, -0.8f, 0.45f};  // direction the light travels
  Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
  // Ambient light from above and from below: a face is lit by their blend as it turns.
  Color skyAmbientColor{0.48f, 0.53f, 0.62f, 1.0f};
  Color groundAmbientColor{0.36f, 0.37f, 0.42f, 1.0f};
  // The sky overhead; at the horizon it is the fog's colour.
  Color zenithColor{0.36f, 0.56f, 0.86f, 1.0f};
  bool fog = true;
  Color fogColor{0.70f, 0.80f, 0.90f, 1.0f};
  float fogStartM = 60.0f;
  float fogEndM = 260.0f;

  // The active scene's; a scene builder sets what it needs, and the next
  // scene starts from the defaults again.
  static RenderSettings& of(Runtime& runtime);
};

// Low draws as the first phones can: flat sky and no shadows. High adds the
// sun's shadows and a sky with a sun and clouds. Automatic is high on a
// graphics card and low on a software renderer, which cannot keep the frame
// rate with shadows.
enum class RenderQuality { low, high, automatic };

// What a quality asked for draws as on the GL renderer named.
RenderQuality resolvedQuality(RenderQuality asked, std::string_view glRenderer);

}  // namespace plat
