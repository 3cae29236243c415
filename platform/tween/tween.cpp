/*
 * Runs one tween's clock and writes the eased value to the chosen property. restart() applies the
 * from value and update() adds frame time; once the delay has passed, sample() turns the active
 * time into a cycle and a progress, and apply() eases, mixes and writes it. The false that
 * sample() returns at the end clears playing_.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace plat {
namespace {

Color toColor(Vec4 v) {
  return Color{v.x, v.y, v.z, v.w};
}

}  // namespace

void Tween::restart() {
  playing_ = true;
  elapsed_ = 0.0;
  // update() skips this frame, so a delta from before the restart is not counted.
  restartFrame_ = gameObject().runtime().time().frameCount;
  apply(0.0f);
}

void Tween::start() {
  if (autoPlay) restart();
}

void Tween::update() {
  const TimeState& clock = gameObject().runtime().time();
  if (!playing_ || clock.frameCount == restartFrame_) return;
  elapsed_ += animation.unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
  const double active = elapsed_ - animation.delaySeconds;
  if (active >= 0.0) playing_ = sample(active);
}

// Cycles the animation runs in all; 0 runs forever.
int Tween::totalCycles() const {
  if (animation.loop == TweenLoop::once) return 1;
  return animation.cycles > 0 ? animation.cycles : 0;
}

bool Tween::sample(double activeSeconds) {
  if (animation.durationSeconds <= 0.0) {  // nothing to loop over: jump to the end
    apply(1.0f);
    return false;
  }
  const double cycle = activeSeconds / animation.durationSeconds;
  const int total = totalCycles();
  const bool ended = total > 0 && cycle >= total;
  // The last cycle is pinned to its end: 3 cycles of 1 s at 3.2 s give index 2 and within 1, not
  // index 3 at 0.2.
  const double index = ended ? total - 1.0 : std::floor(cycle);
  const double within = ended ? 1.0 : cycle - index;
  // Odd cycles run back, so a pingPong of 2 cycles ends at index 1 with progress 0, the from
  // value.
  const bool backwards = animation.loop == TweenLoop::pingPong && std::fmod(index, 2.0) == 1.0;
  apply(static_cast<float>(backwards ? 1.0 - within : within));
  return !ended;
}

void Tween::apply(float cycleProgress) const {
  const Vec4 v = glm::mix(animation.from, animation.to, ease(animation.ease, cycleProgress));
  Transform& tf = transform();
  switch (animation.property) {
    case TweenProperty::localPosition:
      tf.setLocalPosition(Vec3{v});
      break;
    case TweenProperty::localScale:
      tf.setLocalScale(Vec3{v});
      break;
    case TweenProperty::localEulerDegrees:
      tf.setLocalRotation(eulerDegrees(v.x, v.y, v.z));
      break;
    case TweenProperty::uiOffset:
      // Without a UiRect the value is dropped and the tween runs on.
      if (auto* rect = gameObject().getBehaviour<UiRect>()) rect->offset = Vec2{v};
      break;
    case TweenProperty::uiAlpha:
      if (auto* graphic = gameObject().getBehaviour<Graphic>()) graphic->color.a = v.x;
      break;
    case TweenProperty::uiColor:
      if (auto* graphic = gameObject().getBehaviour<Graphic>()) graphic->color = toColor(v);
      break;
  }
}

}  // namespace plat
