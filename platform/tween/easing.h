// Easing curves for tweens: each maps progress 0..1 to an eased 0..1, with
// ease(0) = 0 and ease(1) = 1 (outBack overshoots in between).
#pragma once

namespace plat {

enum class Ease { linear, inQuad, outQuad, inOutQuad, inOutSine, outBack };

float ease(Ease curve, float t);

}  // namespace plat
