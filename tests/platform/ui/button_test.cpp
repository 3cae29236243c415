/*
 * Sends pointer events to the UI and checks when a button runs its bindings and how its tint
 * follows its state. The fixture places one button on the canvas and binds it to a call log. Tests
 * convert canvas points to window points, send events, run a frame so that they take effect, and
 * compare the logged names.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace plat::testing {
namespace {

class ButtonTest : public UiTest {
 protected:
  ButtonTest() : button(makeButton("play", canvas, {640.0f, 360.0f})) {
    // Bound in every test, and first in order, so a plain click logs "first".
    button.bind(log, "first", &CallLog::first);
  }
  static constexpr Vec2 kInside{640.0f, 360.0f};
  static constexpr Vec2 kOutside{100.0f, 100.0f};
  Button& button;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksOnce) {
  ui.pointerPress(toWindow(kInside));
  frame();
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(button.gameObject().getBehaviour<Image>()->tint(), button.look.pressed);
  EXPECT_TRUE(log.calls.empty());
  ui.pointerRelease(toWindow(kInside));
  frame();
  // A second frame shows that one release is not reported again.
  frame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(button.gameObject().getBehaviour<Image>()->tint(), button.look.normal);
}

TEST_F(ButtonTest, NoClickUnlessPressAndReleaseAreBothOverIt) {
  ui.pointerPress(toWindow(kInside));
  // The events all wait for the same frame, so each must be judged at its own position rather than
  // at the last one.
  ui.pointerMove(toWindow(kOutside));
  ui.pointerRelease(toWindow(kOutside));
  frame();
  ui.pointerPress(toWindow(kOutside));
  ui.pointerMove(toWindow(kInside));
  ui.pointerRelease(toWindow(kInside));
  frame();
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(ButtonTest, ButtonTurnedOffWhileHeldDoesNotClick) {
  ui.pointerPress(toWindow(kInside));
  frame();
  // The press was valid, so the click has to be refused at release.
  button.setInteractable(false);
  EXPECT_EQ(button.lookColor(), button.look.disabled);
  ui.pointerRelease(toWindow(kInside));
  frame();
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(ButtonTest, BindingsRunInOrderSkippingDestroyedOwners) {
  auto& doomed = runtime.createObject("doomed")->addBehaviour<CallLog>();
  // Bound between the two log callbacks, so losing its owner must neither stop the later binding
  // nor change the order.
  button.bind(doomed, "first", &CallLog::first);
  button.bind(log, "second", &CallLog::second);
  runtime.destroy(doomed.gameObject());
  tap(kInside);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(doomed.calls.empty());
  EXPECT_TRUE(button.isBoundTo("CallLog.second"));
}

TEST_F(ButtonTest, ProgrammaticClickActsOnlyAsThePlayerCould) {
  button.click();
  button.setInteractable(false);
  button.click();
  // Made interactable again so that the inactive object is the sole reason for refusing the last
  // click.
  button.setInteractable(true);
  button.gameObject().setActive(false);
  button.click();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace plat::testing
