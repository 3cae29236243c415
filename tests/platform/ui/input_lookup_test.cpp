/*
 * Checks how queued key and pointer events become per-frame input state, how key names map to
 * keys, how buttons are found by bound operation and path, and how a modal dialog holds back the
 * controls outside it. Events wait until frame() takes them in, so an edge is checked after the
 * frame() that shows it and before the next one, which clears it. The modal test also reads the
 * fixture's call log, where a bound button leaves an entry when a press gets through.
 */
#include <gtest/gtest.h>

#include "platform/ui/input_state.h"
#include "platform/ui/modal.h"
#include "platform/ui/ui_lookup.h"
#include "ui_fixture.h"

namespace plat::testing {
namespace {

using InputTest = UiTest;

TEST_F(InputTest, KeyAndPointerEdgesLastOneFrame) {
  ui.keyPress(Key::w);
  ui.pointerPress({10.0f, 10.0f});
  frame();
  EXPECT_TRUE(ui.input().keyDown(Key::w));
  EXPECT_TRUE(ui.input().keyHeld(Key::w));
  EXPECT_TRUE(ui.input().pointerWentDown());
  // The key was not released in between, so this press makes no new edge: keyDown goes false while
  // keyHeld stays true.
  ui.keyPress(Key::w);  // a repeat
  frame();
  EXPECT_FALSE(ui.input().keyDown(Key::w));
  EXPECT_TRUE(ui.input().keyHeld(Key::w));
  EXPECT_FALSE(ui.input().pointerWentDown());
  EXPECT_TRUE(ui.input().pointerHeld());
  ui.keyRelease(Key::w);
  ui.pointerRelease({10.0f, 10.0f});
  frame();
  EXPECT_TRUE(ui.input().keyUp(Key::w));
  EXPECT_FALSE(ui.input().keyHeld(Key::w));
  EXPECT_TRUE(ui.input().pointerReleased());
  frame();
  EXPECT_FALSE(ui.input().keyUp(Key::w));
  EXPECT_FALSE(ui.input().pointerReleased());
}

// Both events arrive before a single frame(). Both edges have to show in it, or code waiting for
// either one would miss a quick tap, yet the pointer is not held because it is already up again.
TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
  ui.pointerPress({10.0f, 10.0f});
  ui.pointerRelease({10.0f, 10.0f});
  frame();
  EXPECT_TRUE(ui.input().pointerWentDown());
  EXPECT_TRUE(ui.input().pointerReleased());
  EXPECT_FALSE(ui.input().pointerHeld());
}

TEST(KeyNames, RoundTripAndBackIsEscape) {
  // The cast covers the values 0 to kKeyCount - 1, so each needs a name of its own: if two keys
  // shared one, the way back would fail for one of them.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(keyFromName(keyName(key)), key);
  }
  EXPECT_EQ(keyFromName("back"), Key::escape);
  EXPECT_EQ(keyFromName("F11"), std::nullopt);
}

using LookupTest = UiTest;

TEST_F(LookupTest, FindsActiveInteractableButtonsByOperationAndPath) {
  GameObject& menu = *runtime.createObject("menu", &canvas);
  GameObject& shop = *runtime.createObject("shop", &canvas);
  Button& menuPlay = makeButton("play", menu, {100.0f, 100.0f});
  Button& shopPlay = makeButton("play", shop, {300.0f, 100.0f});
  Button& hidden = makeButton("hidden", menu, {500.0f, 100.0f});
  Button& locked = makeButton("locked", menu, {700.0f, 100.0f});
  // All four buttons share one operation, so only their state and their path can decide which are
  // found.
  for (Button* b : {&menuPlay, &shopPlay, &hidden, &locked}) b->bind(log, "first", &CallLog::first);
  hidden.gameObject().setActive(false);
  locked.setInteractable(false);

  EXPECT_EQ(findButtonsBoundTo(runtime, "CallLog.first"),
            (std::vector<Button*>{&menuPlay, &shopPlay}));
  EXPECT_EQ(findButtonsBoundTo(runtime, "CallLog.first", "shop/play"),
            (std::vector<Button*>{&shopPlay}));
  // A bare name matches under either parent. "other/play" below finds nothing although two buttons
  // are called play, because the parent part has to match too.
  EXPECT_EQ(findButtonsBoundTo(runtime, "CallLog.first", "play").size(), 2u);
  EXPECT_TRUE(findButtonsBoundTo(runtime, "CallLog.first", "hidden").empty());
  EXPECT_TRUE(findButtonsBoundTo(runtime, "CallLog.second").empty());
  EXPECT_TRUE(findButtonsBoundTo(runtime, "CallLog.first", "other/play").empty());
}

}  // namespace
}  // namespace plat::testing

namespace plat::testing {
namespace {

using ModalTest = UiTest;

// While a modal dialog shows, a control under it takes no tap, key or script press; its own
// controls do, and everything is pressable again once it closes.
TEST_F(ModalTest, HoldsEveryControlOutsideTheDialogShownLast) {
  Button& play = makeButton("play", canvas, {300.0f, 300.0f});
  play.bind(log, "first", &CallLog::first);
  GameObject& dialog = makeElement("dialog", canvas, {640.0f, 360.0f}, {400.0f, 300.0f});
  Button& close = makeButton("close", dialog, {100.0f, 100.0f}, {80.0f, 80.0f});
  close.bind(log, "second", &CallLog::second);
  dialog.addBehaviour<Modal>();
  dialog.setActive(false);
  EXPECT_TRUE(play.acceptsPointer());

  dialog.setActive(true);
  frame();
  EXPECT_FALSE(play.acceptsPointer());
  EXPECT_TRUE(findButtonsBoundTo(runtime, "CallLog.first").empty());
  // click() does not go through the pointer and is held back all the same; the identical call
  // after the dialog closes does reach the log.
  play.click();
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(findButtonsBoundTo(runtime, "CallLog.second"), (std::vector<Button*>{&close}));

  dialog.setActive(false);
  frame();
  EXPECT_TRUE(play.acceptsPointer());
  play.click();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace plat::testing
