// Tweens: a prepared animation of one property of a scene or UI object, from
// one value to another over a duration, with delay, easing and looping, played
// by the runtime every frame in scaled or real time. Like every update, it
// holds still while its object is inactive.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/tween/easing.h"

namespace plat {

// Which property moves, and which parts of from/to it reads.
enum class TweenProperty {
  localPosition,      // xyz
  localScale,         // xyz
  localEulerDegrees,  // xyz
  uiOffset,           // xy: the UiRect's offset from its anchor
  uiAlpha,            // x: opacity of the object's graphic
  uiColor,            // rgba of the object's graphic
};

enum class TweenLoop {
  once,
  restart,   // each cycle runs from → to
  pingPong,  // cycles alternate from → to and to → from
};

struct TweenAnimation {
  TweenProperty property = TweenProperty::localPosition;
  Vec4 from{0.0f};
  Vec4 to{0.0f};
  double durationSeconds = 1.0;
  double delaySeconds = 0.0;  // before the first cycle only
  Ease ease = Ease::linear;
  TweenLoop loop = TweenLoop::once;
  int cycles = -1;            // when looping: how many cycles in all; 0 or less runs forever
  bool unscaledTime = false;  // real time: runs on while the game is paused
};

class Tween : public Behaviour {
 public:
  TweenAnimation animation;
  bool autoPlay = true;  // starts by itself before the object's first frame

  // From the beginning: the delay again, and the `from` value at once.
  void restart();
  // Halts where it is; the property keeps its current value.
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  double elapsedSeconds() const { return elapsed_; }

 protected:
  void start() override;
  void update() override;

 private:
  void apply(float cycleProgress) const;
  int totalCycles() const;
  // Where the animation is after `activeSeconds` past its delay; false once it has ended.
  bool sample(double activeSeconds);

  bool playing_ = false;
  double elapsed_ = 0.0;
  std::uint64_t restartFrame_ = 0;
};

}  // namespace plat
