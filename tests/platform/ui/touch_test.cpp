// Several fingers at once: each is a touch point by id, while only the first
// one down drives the primary pointer that presses and clicks buttons.
#include <gtest/gtest.h>

#include "platform/ui/input_state.h"
#include "ui_fixture.h"

namespace plat::testing {
namespace {

class TouchTest : public UiTest {
 protected:
  // Each button logs a different word, so the log tells which of them was clicked.
  TouchTest() {
    makeButton("a", canvas, kA).bind(log, "first", &CallLog::first);
    makeButton("b", canvas, kB).bind(log, "second", &CallLog::second);
  }
  // Null when no finger with this id is down or was lifted in the latest frame.
  const TouchPoint* point(TouchId id) const { return ui.input().touch(id); }

  static constexpr Vec2 kA{300.0f, 360.0f};
  static constexpr Vec2 kB{900.0f, 360.0f};
};

TEST_F(TouchTest, FirstFingerIsThePrimaryPointerAndTheOthersAreTouchPointsOnly) {
  ui.touchDown(4, toWindow(kA));
  ui.touchDown(9, toWindow(kB));
  frame();
  ASSERT_EQ(ui.input().touches().size(), 2u);
  EXPECT_EQ(ui.input().touches()[0].id, 4);
  EXPECT_EQ(point(9)->canvas, kB);
  EXPECT_TRUE(point(9)->state.wentDown && point(9)->state.held);
  EXPECT_EQ(ui.input().pointerCanvas(), kA);
  EXPECT_EQ(ui.pressedControl()->gameObject().name(), "a");

  // One finger moves while the other lifts in the same frame, so their states must be kept apart
  // by id.
  ui.touchMove(9, toWindow(kB + Vec2{40.0f, 0.0f}));
  ui.touchUp(4, toWindow(kA));
  frame();
  EXPECT_EQ(point(9)->canvas, (kB + Vec2{40.0f, 0.0f}));
  EXPECT_TRUE(point(9)->state.held);
  EXPECT_FALSE(point(9)->state.wentDown);
  // A lifted finger stays listed for one frame, so that its up edge can be read.
  EXPECT_TRUE(point(4)->state.wentUp);
  EXPECT_FALSE(ui.input().pointerHeld());
  EXPECT_EQ(ui.input().pointerCanvas(), kA) << "the second finger never moved the pointer";
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));

  frame();
  EXPECT_EQ(point(4), nullptr) << "a lifted finger is gone the frame after";
  // Finger 9 was not promoted when the first one left, so lifting it, even over b, clicks nothing.
  ui.touchUp(9, toWindow(kB));
  frame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"})) << "the second finger never clicks";

  // With the pointer free again, the next finger down takes it over.
  ui.touchDown(5, toWindow(kB));
  // Down and up before a single frame are still enough for a click.
  ui.touchUp(5, toWindow(kB));
  frame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TouchTest, StrayEventsChangeNothingAndATapShowsBothEdges) {
  ui.touchMove(3, toWindow(kA));  // never went down
  ui.touchUp(3, toWindow(kA));
  frame();
  EXPECT_TRUE(ui.input().touches().empty());

  ui.touchDown(3, toWindow(kA));
  // The repeated down is dropped together with its position: the touch point stays at kA.
  ui.touchDown(3, toWindow(kB));  // already down
  frame();
  ASSERT_EQ(ui.input().touches().size(), 1u);
  EXPECT_EQ(point(3)->canvas, kA);
  ui.touchUp(3, toWindow(kA));
  // The second up finds no finger down, so the log holds one click and not two.
  ui.touchUp(3, toWindow(kA));
  frame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));

  ui.touchDown(6, toWindow(kB));
  ui.touchUp(6, toWindow(kB));
  frame();
  // Held tells the state at the end of the frame, so a tap has both edges but is not held.
  const PressState tap = point(6)->state;
  EXPECT_TRUE(tap.wentDown && tap.wentUp && !tap.held);
}

TEST_F(TouchTest, HeldMouseIsATouchPointAndStillThePointer) {
  ui.pointerMove(toWindow(kB));  // hovering is no touch
  frame();
  EXPECT_TRUE(ui.input().touches().empty());
  ui.pointerPress(toWindow(kA));
  // The mouse already has the pointer, so this finger becomes a touch point and b is not pressed.
  ui.touchDown(1, toWindow(kB));
  frame();
  ASSERT_NE(point(kMouseTouchId), nullptr);
  EXPECT_TRUE(point(kMouseTouchId)->state.held);
  EXPECT_EQ(ui.pressedControl()->gameObject().name(), "a");
  // The button reaches 100 to either side of kA, so after moving by 10 the release still lands on
  // it and clicks.
  ui.pointerMove(toWindow(kA + Vec2{10.0f, 0.0f}));
  ui.pointerRelease(toWindow(kA + Vec2{10.0f, 0.0f}));
  ui.touchUp(1, toWindow(kB));
  frame();
  EXPECT_EQ(point(kMouseTouchId)->canvas, (kA + Vec2{10.0f, 0.0f}));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace plat::testing
