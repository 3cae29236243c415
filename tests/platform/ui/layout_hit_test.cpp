/*
 * Checks where nested rects end up on the canvas and which control a point on it hits. A rect is
 * worked out from its parent's, and hit testing uses the resulting canvas rects together with draw
 * order, so most hit tests set up overlapping elements and change one property at a time. Layout
 * that depends on another object's state is applied by frame(), while ui.hitTest() is asked
 * directly, with no frame() after a change. The last test goes the whole way, from window pixels
 * to a pressed button.
 */
#include <gtest/gtest.h>

#include "platform/ui/makes_room.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace plat::testing {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, ChildRectsArePlacedInTheirParentsRect) {
  GameObject& panel = makeElement("panel", canvas, {640.0f, 360.0f}, {400.0f, 200.0f});
  GameObject& corner = *runtime.createObject("corner", &panel);
  auto& rect = corner.addBehaviour<UiRect>();
  // The panel spans (440, 260) to (840, 460), so the anchor is at (840, 460) and the offset takes
  // it to (830, 450). With this pivot that point is the rect's own bottom-right corner; taking off
  // the size of 50 by 20 gives the origin (780, 430).
  rect.anchor = {1.0f, 1.0f};  // bottom-right of the panel
  rect.pivot = {1.0f, 1.0f};
  rect.offset = {-10.0f, -10.0f};
  rect.size = {50.0f, 20.0f};
  EXPECT_EQ(rect.canvasRect(), (Rect{{780.0f, 430.0f}, {50.0f, 20.0f}}));

  auto& fill = runtime.createObject("fill", &corner)->addBehaviour<UiRect>();
  fill.fillParent = true;
  EXPECT_EQ(fill.canvasRect(), rect.canvasRect());
  // An object without its own rect covers its parent's.
  EXPECT_EQ(canvasRectOf(*runtime.createObject("plain", &panel)),
            (Rect{{440.0f, 260.0f}, {400.0f, 200.0f}}));
}

TEST_F(LayoutTest, ABoxMakesRoomForItsNeighbourOnlyWhileTheNeighbourShows) {
  GameObject& neighbour = makeElement("offer", canvas, {200.0f, 360.0f}, {300.0f, 300.0f});
  GameObject& box = makeElement("box", canvas, {640.0f, 360.0f}, {400.0f, 300.0f});
  auto& room = box.addBehaviour<MakesRoom>();
  room.neighbour = &neighbour;
  room.offsetBeside = {170.0f, 0.0f};
  room.offsetAlone = {0.0f, 0.0f};
  // A reference to the live rect, so each check sees the offset that the latest frame() wrote.
  const auto& rect = *box.getBehaviour<UiRect>();
  frame();
  EXPECT_EQ(rect.offset, Vec2(170.0f, 0.0f));
  neighbour.setActive(false);
  frame();
  EXPECT_EQ(rect.offset, Vec2(0.0f, 0.0f));
  neighbour.setActive(true);
  frame();
  EXPECT_EQ(rect.offset, Vec2(170.0f, 0.0f));
  room.neighbour = nullptr;
  frame();
  EXPECT_EQ(rect.offset, Vec2(0.0f, 0.0f)) << "no neighbour: alone";
}

// A rect includes its left edge and leaves out its right one: `left` covers x from 0 up to but not
// including 100. A press on the shared edge at x = 100 therefore belongs to one control and not to
// two.
TEST_F(LayoutTest, AdjacentRectsShareNoPoint) {
  const Rect left{{0.0f, 0.0f}, {100.0f, 100.0f}};
  const Rect right{{100.0f, 0.0f}, {100.0f, 100.0f}};
  EXPECT_TRUE(left.contains({99.9f, 50.0f}));
  EXPECT_FALSE(left.contains({100.0f, 50.0f}));
  EXPECT_TRUE(right.contains({100.0f, 50.0f}));
}

using HitTest = UiTest;

TEST_F(HitTest, TopMostAcceptingControlWins) {
  Button& below = makeButton("below", canvas, {400.0f, 300.0f});
  Button& above = makeButton("above", canvas, {450.0f, 300.0f});
  EXPECT_EQ(ui.hitTest({460.0f, 300.0f}), &above);  // later in order draws on top
  EXPECT_EQ(ui.hitTest({320.0f, 300.0f}), &below);  // only below reaches here
  EXPECT_EQ(ui.hitTest({1000.0f, 600.0f}), nullptr);

  // A control that is not interactable, or not active, lets the press through to the one below.
  // Disabling just the button behaviour further down is different: nothing at all is hit.
  above.setInteractable(false);
  EXPECT_EQ(ui.hitTest({460.0f, 300.0f}), &below);
  above.setInteractable(true);
  above.gameObject().setActive(false);
  EXPECT_EQ(ui.hitTest({460.0f, 300.0f}), &below);
  above.gameObject().setActive(true);
  above.setEnabled(false);  // what is left is a plain image, which blocks
  EXPECT_EQ(ui.hitTest({460.0f, 300.0f}), nullptr);
}

TEST_F(HitTest, InactiveParentHidesItsWholeTree) {
  GameObject& panel = makeElement("panel", canvas, {640.0f, 360.0f}, {600.0f, 400.0f});
  Button& inner = makeButton("inner", panel, {300.0f, 200.0f});
  EXPECT_EQ(ui.hitTest({640.0f, 360.0f}), &inner);
  panel.setActive(false);
  EXPECT_EQ(ui.hitTest({640.0f, 360.0f}), nullptr);
}

TEST_F(HitTest, PlainPanelInFrontBlocksButTheButtonsOwnLabelDoesNot) {
  Button& button = makeButton("button", canvas, {640.0f, 360.0f});
  GameObject& label = *runtime.createObject("label", &button.gameObject());
  // The label takes part in hit testing and lies on top of the button. As the button's child it
  // passes the hit up to it, while the unrelated popup below swallows the press until its
  // raycastTarget is off.
  label.addBehaviour<Text>().raycastTarget = true;
  EXPECT_EQ(ui.hitTest({640.0f, 360.0f}), &button);

  GameObject& popup = makeElement("popup", canvas, {640.0f, 360.0f}, {1280.0f, 720.0f});
  EXPECT_EQ(ui.hitTest({640.0f, 360.0f}), nullptr);
  popup.getBehaviour<Image>()->raycastTarget = false;
  EXPECT_EQ(ui.hitTest({640.0f, 360.0f}), &button);
}

TEST_F(HitTest, NestedButtonsUseTheirAbsoluteRects) {
  GameObject& panel = makeElement("panel", canvas, {1000.0f, 500.0f}, {400.0f, 300.0f});
  // The panel's origin is (1000 - 200, 500 - 150) = (800, 350), and the button fills the 100 by
  // 100 corner there. The point (60, 60) would hit only if the parent's origin were left out.
  Button& inner = makeButton("inner", panel, {50.0f, 50.0f}, {100.0f, 100.0f});
  EXPECT_EQ(inner.gameObject().getBehaviour<UiRect>()->canvasRect(),
            (Rect{{800.0f, 350.0f}, {100.0f, 100.0f}}));
  EXPECT_EQ(ui.hitTest({810.0f, 360.0f}), &inner);
  EXPECT_EQ(ui.hitTest({60.0f, 60.0f}), nullptr);
}

TEST_F(HitTest, HigherSortOrderCanvasIsOnTopWhateverItsObjectOrder) {
  GameObject& overlay = makeCanvas("overlay", 5);
  Button& front = makeButton("front", overlay, {640.0f, 360.0f});
  // Made after the overlay but sorted below it, so creation order and sort order disagree.
  // drawOrder() runs from back to front, which puts this canvas first and the overlay's button
  // last.
  GameObject& base = makeCanvas("base", -1);
  makeButton("back", base, {640.0f, 360.0f});
  EXPECT_EQ(ui.hitTest({640.0f, 360.0f}), &front);
  const auto order = ui.drawOrder();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), &base);
  EXPECT_EQ(order.back(), &front.gameObject());
}

TEST_F(HitTest, WindowPressesReachTheSameButtonAtEveryWindowSize) {
  Button& corner = makeButton("corner", canvas, {1180.0f, 670.0f});
  corner.bind(log, "first", &CallLog::first);
  const Vec2 sizes[] = {{1280.0f, 720.0f}, {1920.0f, 1080.0f}, {800.0f, 800.0f}, {720.0f, 1280.0f}};
  for (Vec2 size : sizes) {
    ui.setWindowSize(size);
    log.calls.clear();
    // tap() takes canvas points, so the same two points serve every window size. Exactly one call
    // may be logged for each: the first tap hits and the second misses.
    tap({1180.0f, 670.0f});  // inside
    tap({1000.0f, 670.0f});  // left of it
    EXPECT_EQ(log.calls.size(), 1u) << size.x << "x" << size.y;
    EXPECT_NEAR(ui.input().pointerCanvas().x, 1000.0f, 1e-3f);
  }
  // On the 800×800 window the canvas starts 175 px down; the bar above it hits nothing.
  ui.setWindowSize({800.0f, 800.0f});
  // The scale is 800 / 1280 = 0.625, so the canvas is 450 px high and leaves (800 - 450) / 2 = 175
  // px above it. The press at y = 100 maps to canvas y = -120.
  ui.pointerPress({790.0f, 100.0f});
  frame();
  EXPECT_EQ(ui.pressedControl(), nullptr);
}

}  // namespace
}  // namespace plat::testing
