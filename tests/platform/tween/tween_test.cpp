/*
 * Runs tweens through a real Runtime in fixed frames and checks the properties they write, then
 * checks the easing curves on their own. The fixture supplies one object, and addTween() attaches
 * an idle tween to it. A test adjusts the animation, calls restart() or turns on autoPlay,
 * advances frames and reads the property back.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace plat {
namespace {

constexpr double kFrame = 0.1;

class TweenTest : public ::testing::Test {
 protected:
  // x from 0 to 10 in one second, linear; not playing until restarted.
  Tween& addTween(TweenLoop loop = TweenLoop::once, int cycles = -1) {
    auto& tween = object->addBehaviour<Tween>();
    // Keeps the tween idle so that a test can finish changing the animation before it starts.
    tween.autoPlay = false;
    tween.animation.from = Vec4{0.0f};
    tween.animation.to = Vec4{10.0f, 0.0f, 0.0f, 0.0f};
    tween.animation.loop = loop;
    tween.animation.cycles = cycles;
    return tween;
  }
  float x() const { return object->transform().localPosition().x; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime.frame(kFrame);
  }

  Runtime runtime;
  // Must stay declared after runtime, which its initializer uses.
  Ref<GameObject> object = runtime.createObject("badge");
};

TEST_F(TweenTest, RestartMidWayBeginsAgainFromTheStart) {
  auto& tween = addTween();
  tween.restart();
  frames(5);
  EXPECT_NEAR(x(), 5.0f, 1e-4f);
  tween.restart();
  // restart() writes the start value itself, without waiting for a frame.
  EXPECT_EQ(x(), 0.0f);
  frames(3);
  EXPECT_NEAR(x(), 3.0f, 1e-4f);
  // With the three frames above this makes 1.3 s, past the end: x settles on exactly 10 and the
  // tween stops.
  frames(10);
  EXPECT_FALSE(tween.isPlaying());
  EXPECT_EQ(x(), 10.0f);
}

TEST_F(TweenTest, StopMidWayLeavesThePropertyWhereItIs) {
  auto& tween = addTween();
  tween.restart();
  frames(4);
  tween.stop();
  frames(4);
  EXPECT_FALSE(tween.isPlaying());
  EXPECT_NEAR(x(), 4.0f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
  auto& scaled = addTween();
  // Sits on a second object, as two tweens on one object would write the same position.
  auto& real = runtime.createObject("real")->addBehaviour<Tween>();
  real.autoPlay = false;
  real.animation = scaled.animation;
  real.animation.unscaledTime = true;
  scaled.restart();
  real.restart();
  frames(2);
  runtime.setTimeScale(0.0);
  // The scaled tween stays at 0.2 s and x = 2, while the unscaled one counts all five frames and
  // reaches x = 5.
  frames(3);
  EXPECT_NEAR(scaled.elapsedSeconds(), 0.2, 1e-9);
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
  EXPECT_NEAR(real.transform().localPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStartValue) {
  auto& tween = addTween();
  tween.animation.delaySeconds = 0.5;
  // Moves the object off the start value, so reading 0 during the delay proves that the tween
  // wrote it.
  object->transform().setLocalPosition(Vec3{7.0f});
  tween.restart();
  frames(4);
  EXPECT_EQ(x(), 0.0f);
  // Seven frames make 0.7 s, which is 0.2 s past the delay, so x is 2.
  frames(3);
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

TEST_F(TweenTest, LoopModes) {
  struct Case {
    TweenLoop loop;
    int cycles;
    int frames;
    float x;
    bool playing;
  };
  // After 1.3 s, restart is 0.3 into its second cycle (x = 3) and pingPong is 0.3 into the way
  // back (x = 7). Limited to two cycles, restart finishes at 10 but pingPong at 0, because its
  // second cycle runs backwards.
  const std::vector<Case> cases = {
      {TweenLoop::once, -1, 15, 10.0f, false},   {TweenLoop::restart, -1, 13, 3.0f, true},
      {TweenLoop::restart, 2, 25, 10.0f, false}, {TweenLoop::pingPong, -1, 13, 7.0f, true},
      {TweenLoop::pingPong, 2, 25, 0.0f, false},
  };
  for (const auto& c : cases) {
    auto& tween = addTween(c.loop, c.cycles);
    tween.restart();
    frames(c.frames);
    EXPECT_NEAR(x(), c.x, 1e-3f) << static_cast<int>(c.loop) << " " << c.cycles;
    EXPECT_EQ(tween.isPlaying(), c.playing);
    // A new object for each case, so that earlier tweens do not write to the position under test.
    runtime.destroy(*object);
    object = runtime.createObject("badge");
  }
}

TEST_F(TweenTest, AutoPlayStartsOnTheFirstFrameAndInactiveObjectsWait) {
  auto& tween = addTween();
  // Set after the behaviour was added, which works because auto play waits for the first active
  // frame.
  tween.autoPlay = true;
  object->setActive(false);
  frames(3);
  EXPECT_FALSE(tween.isPlaying());
  object->setActive(true);
  frames(3);  // the first frame poses the start
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

TEST_F(TweenTest, UiPropertiesMove) {
  object->addBehaviour<UiRect>();
  auto& image = object->addBehaviour<Image>();
  auto& fade = addTween();
  fade.animation.property = TweenProperty::uiAlpha;
  fade.animation.from = Vec4{1.0f};
  fade.animation.to = Vec4{0.0f};
  auto& slide = addTween();
  slide.animation.property = TweenProperty::uiOffset;
  slide.animation.to = Vec4{100.0f, -50.0f, 0.0f, 0.0f};
  fade.restart();
  slide.restart();
  // Both tweens run side by side on one object and are halfway: alpha 0.5 and offset (50, -25).
  frames(5);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(object->getBehaviour<UiRect>()->offset.x, 50.0f, 1e-3f);
  EXPECT_NEAR(object->getBehaviour<UiRect>()->offset.y, -25.0f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndEvenWhenLooping) {
  auto& tween = addTween(TweenLoop::restart);
  // A cycle without length cannot repeat, so one frame has to finish the tween despite the endless
  // loop mode.
  tween.animation.durationSeconds = 0.0;
  tween.restart();
  frames(1);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_FALSE(tween.isPlaying());
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : {Ease::linear, Ease::inQuad, Ease::outQuad, Ease::inOutQuad, Ease::inOutSine,
                 Ease::outBack}) {
    EXPECT_NEAR(ease(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(ease(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
  }
  // The end points are alike for all curves, so the middle tells them apart: 0.5 squared is 0.25,
  // and the mirrored curve gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(ease(Ease::inQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(ease(Ease::outQuad, 0.5f), 0.75f);
  EXPECT_GT(ease(Ease::outBack, 0.8f), 1.0f);  // overshoots
}

}  // namespace
}  // namespace plat
