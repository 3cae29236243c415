/*
 * Maps progress to eased progress by closed formulas; t is used as given, without clamping.
 */
#include "platform/tween/easing.h"

#include <cmath>
#include <numbers>

namespace plat {

float ease(Ease curve, float t) {
  switch (curve) {
    case Ease::linear:
      return t;
    case Ease::inQuad:
      return t * t;
    case Ease::outQuad:
      return t * (2.0f - t);
    case Ease::inOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::inOutSine:
      return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    case Ease::outBack: {
      constexpr float k = 1.70158f;
      const float u = t - 1.0f;
      // Overshoots: t = 0.5 gives u = -0.5 and a result near 1.088, and t = 1 gives exactly 1.
      return 1.0f + u * u * ((k + 1.0f) * u + k);
    }
  }
  return t;
}

}  // namespace plat
