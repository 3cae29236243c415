// The kit's UI builders: anchored places that follow the window's edges,
// buttons and controls that call registered operations with their argument,
// rows and grids, and dialogs that close.
#include "scenes/kit/ui_builders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_system.h"

namespace {

using plat::Vec2;

// Records the operations the UI calls on it.
class KitProbe : public plat::Behaviour {
 public:
  // One entry for each call, in call order: the operation's name, then its argument as text if it
  // takes one.
  std::vector<std::string> calls;
  void plain() { calls.push_back("plain"); }
  void text(const std::string& arg) { calls.push_back("text " + arg); }
  void number(int arg) { calls.push_back("number " + std::to_string(arg)); }

  // Covers the three signatures the tests need: no argument, a string and an int. The UI refers to
  // these operations as "KitProbe.plain" and so on, so a new one must be added here before a
  // button can name it.
  static void registerOperations() {
    plat::Operations::add("plain", &KitProbe::plain);
    plat::Operations::add("text", &KitProbe::text);
    plat::Operations::add("number", &KitProbe::number);
  }
};

// The members depend on their order: the UI system, the probe and the canvas are all made from the
// runtime, so it must be declared before them. Each test gets a fresh set, and with it an empty
// list of calls.
class KitUiTest : public ::testing::Test {
 protected:
  KitUiTest() { KitProbe::registerOperations(); }

  void frame() { runtime.frame(1.0 / 60.0); }
  // Presses and releases at the centre of the object, given in window coordinates, then runs one
  // frame. The tap goes through the UI system and not straight to the object, so whatever lies on
  // top at that point receives it.
  void tap(const plat::GameObject& object) {
    const Vec2 at = ui.mapping().toWindow(plat::canvasRectOf(object).center());
    ui.pointerPress(at);
    ui.pointerRelease(at);
    frame();
  }
  // Layout is kept in canvas units; this maps it to window units, where the window's edges and the
  // pointer are measured.
  plat::Rect windowRect(const plat::GameObject& object) const {
    return ui.mapping().toWindow(plat::canvasRectOf(object));
  }

  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  KitProbe& probe = runtime.createObject("probe")->addBehaviour<KitProbe>();
  plat::GameObject& root = kit::canvas(runtime, "Canvas");
};

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(KitUiTest, AnchoredElementsStayAtTheirWindowEdgesWhenTheWindowIsResized) {
  using kit::Anchor;
  using kit::Place;
  // The offset is measured from the anchor, with y growing downwards, so elements at the right or
  // bottom edge need negative values to move inwards. The last group is anchored inside "corner",
  // not to the window.
  auto& corner = kit::group(root, "corner", Place::at(Anchor::topRight, {-20, 20}, {80, 80}));
  auto& bottom = kit::group(root, "bottom", Place::at(Anchor::bottomLeft, {20, -20}, {100, 50}));
  auto& middle = kit::group(root, "middle", Place::at(Anchor::center, {}, {200, 100}));
  auto& inside = kit::group(corner, "inside", Place::at(Anchor::bottom, {0, -10}, {40, 20}));
  // The sizes change the shape of the window as well as its scale, so a layout that only stretched
  // one fixed shape would fail.
  for (const Vec2 window : {Vec2{1280, 720}, Vec2{1920, 720}, Vec2{720, 720}, Vec2{2560, 1440}}) {
    ui.setWindowSize(window);
    const float s = ui.mapping().scale;
    const std::string size = std::to_string(window.x) + "x" + std::to_string(window.y);
    // Canvas sizes are multiplied by the scale s. "corner" is 80 wide and 20 from the right edge,
    // so its left side is 100 units in. "bottom" is 50 high and 20 up, so its top is 70 units
    // above the lower edge. "inside" is 40 wide and centred in the 80 of "corner", so it starts
    // 100 - 20 = 80 units in; its top is at 20 + 80 - 10 - 20 = 70.
    expectNear(windowRect(corner).min, {window.x - 100 * s, 20 * s}, "corner " + size);
    expectNear(windowRect(bottom).min, {20 * s, window.y - 70 * s}, "bottom " + size);
    expectNear(windowRect(middle).center(), window * 0.5f, "middle " + size);
    expectNear(windowRect(inside).min, {window.x - 80 * s, 70 * s}, "inside " + size);
  }
}

TEST_F(KitUiTest, ButtonAtTheRightEdgeOfAWideWindowTakesTheTap) {
  ui.setWindowSize({2560, 720});
  kit::button(root, "edge", kit::Place::at(kit::Anchor::right, {}, {100, 100}),
              {.operation = "KitProbe.plain"});
  tap(*runtime.find("edge"));
  EXPECT_EQ(probe.calls, std::vector<std::string>{"plain"});
  // A left side beyond 2400 of 2560 shows that the button is at the window's own right edge, so
  // the tap was taken out there and not nearer the middle.
  EXPECT_GT(windowRect(*runtime.find("edge")).min.x, 2400.0f);
}

TEST_F(KitUiTest, ButtonsCallTheirOperationWithTheirArgument) {
  struct Case {
    const char* name;
    const char* operation;
    kit::Argument argument;
    const char* expected;
  };
  // The argument may be absent, the pressed button, an int, a double or a string, and is converted
  // to what the operation takes. PressedButton arrives as "7", which is both name and label here.
  // The double 4.0 reaches an int operation as 4, and 2.5 reaches a string operation as "2.5"
  // without trailing zeros.
  const std::vector<Case> cases = {
      {"none", "KitProbe.plain", {}, "plain"},
      {"7", "KitProbe.text", kit::PressedButton{}, "text 7"},
      {"int", "KitProbe.number", 3, "number 3"},
      {"whole", "KitProbe.number", 4.0, "number 4"},
      {"fraction", "KitProbe.text", 2.5, "text 2.5"},
      {"string", "KitProbe.text", std::string("Level 1"), "text Level 1"},
  };
  for (const Case& c : cases) {
    probe.calls.clear();
    auto& b = kit::button(root, c.name, kit::Place::at(kit::Anchor::center, {}, {300, 300}),
                          {.label = c.name, .operation = c.operation, .argument = c.argument});
    EXPECT_TRUE(b.isBoundTo(c.operation)) << c.name;
    EXPECT_EQ(b.gameObject().child("Text")->getBehaviour<plat::Text>()->text, c.name);
    tap(b.gameObject());
    EXPECT_EQ(probe.calls, std::vector<std::string>{c.expected}) << c.name;
    // All the buttons share one place, so each is hidden after use to leave only the next one
    // there to tap.
    b.gameObject().setActive(false);
  }
}

TEST_F(KitUiTest, AnUnknownOperationWarnsAndAButtonWithoutOneStillClicks) {
  auto& b = kit::button(root, "broken", kit::Place::filling(), {.operation = "Nobody.here"});
  int clicks = 0;
  b.onClick.add([&clicks] { ++clicks; });
  // Taken after the button is made, so the single line expected below must come from the tap. That
  // line has to name both the button and the operation, or the faulty binding would be hard to
  // find.
  const std::size_t before = plat::Log::count();
  tap(b.gameObject());
  // The failed operation must not keep the listeners added in code from running.
  EXPECT_EQ(clicks, 1);
  const auto lines = plat::Log::linesSince(before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, plat::LogLevel::warning);
  EXPECT_NE(lines[0].text.find("broken"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("Nobody.here"), std::string::npos) << lines[0].text;
}

TEST_F(KitUiTest, ControlsCallTheirOperationWithTheirNewValue) {
  using kit::Anchor;
  using kit::Place;
  auto& toggle = kit::toggle(root, "sound", Place::at(Anchor::left, {100, 0}, {80, 80}),
                             {.isOn = true, .operation = "KitProbe.number"});
  EXPECT_TRUE(toggle.checkmark->enabled());
  // The toggle starts on, so one tap turns it off. Its new value reaches the int operation as 0.
  tap(toggle.gameObject());
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.checkmark->enabled());
  auto& slider =
      kit::slider(root, "volume", Place::at(Anchor::center, {}, {400, 40}),
                  {.minValue = 0, .maxValue = 10, .value = 2, .operation = "KitProbe.text"});
  // The fill is the value's share of the range: 2 between 0 and 10 gives 0.2.
  EXPECT_FLOAT_EQ(slider.fillImage->fillAmount(), 0.2f);
  // A value set from code calls the operation too, as a drag by the player would; the "text 7.5"
  // below comes from here.
  slider.setValue(7.5f);
  auto& field = kit::textField(
      root, "nameField", Place::at(Anchor::top, {0, 60}, {400, 60}),
      {.placeholder = "Your name", .characterLimit = 4, .operation = "KitProbe.text"});
  EXPECT_EQ(field.placeholderLabel->text, "Your name");
  // The tap selects the field, so that the text and the key that follow go to it. Of "Alexander"
  // only the first four characters are kept, by the limit.
  tap(field.gameObject());
  ui.textInput("Alexander");
  ui.keyPress(plat::Key::enter);
  frame();
  EXPECT_EQ(field.textLabel->text, "Alex");
  EXPECT_FALSE(field.placeholderLabel->enabled());
  // Exactly one call for each control. Creating the toggle as on and the slider at 2 must
  // therefore not call their operations.
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"number 0", "text 7.5", "text Alex"}));
}

TEST_F(KitUiTest, RowsAndGridsCentreTheirChildrenAsOneBlock) {
  using kit::Anchor;
  using kit::Place;
  auto& row = kit::group(root, "row", Place::centredAt({640, 360}, {600, 100}));
  for (const char* name : {"a", "b", "c"})
    kit::group(row, name, Place::at(Anchor::topLeft, {}, {name[0] == 'b' ? 100.0f : 50.0f, 40}));
  // The widths 50, 100 and 50 with two gaps of 10 make a block of 220, so centred on 640 it starts
  // at 530; b follows at 530 + 60 = 590 and c at 590 + 110 = 700. The height of 40 centred on 360
  // gives 340.
  kit::arrangeRow(row, 10.0f);
  EXPECT_EQ(plat::canvasRectOf(*row.child("a")).min, (Vec2{530, 340}));
  EXPECT_EQ(plat::canvasRectOf(*row.child("b")).min, (Vec2{590, 340}));
  EXPECT_EQ(plat::canvasRectOf(*row.child("c")).min, (Vec2{700, 340}));
  // The same children are arranged again, which replaces the row. Three heights of 40 without gaps
  // make 120, so the block starts at 300 and c at 380. Each child is centred across the column:
  // 640 - 25 = 615 for a width of 50.
  kit::arrangeColumn(row, 0.0f);
  EXPECT_EQ(plat::canvasRectOf(*row.child("a")).min, (Vec2{615, 300}));
  EXPECT_EQ(plat::canvasRectOf(*row.child("c")).min, (Vec2{615, 380}));

  auto& grid = kit::group(root, "grid", Place::centredAt({640, 360}, {1000, 600}));
  for (int i = 1; i <= 5; ++i) kit::group(grid, std::to_string(i), Place::filling());
  // Three cells of 100 with gaps of 20 are 340 wide, so the left side is 470. Five children need
  // two rows, 170 high, so the top is 275. The last row keeps to the columns and is not centred by
  // itself: child 5 is in the second column, at 470 + 120 = 590, and in the second row, at 275 +
  // 90 = 365.
  kit::arrangeGrid(grid, 3, {100, 80}, {20, 10});
  EXPECT_EQ(plat::canvasRectOf(*grid.child("1")).min, (Vec2{470, 275}));
  EXPECT_EQ(plat::canvasRectOf(*grid.child("3")).min, (Vec2{710, 275}));
  EXPECT_EQ(plat::canvasRectOf(*grid.child("5")).min, (Vec2{590, 365}));
}

TEST_F(KitUiTest, StarRowsLightTheStarsEarned) {
  const kit::StarRowStyle look;
  // Three stars are made when no count is given. They are named after the row with an index from
  // 0, so the third is "stars2".
  const auto stars = kit::starRow(root, "stars", kit::Place::at(kit::Anchor::top, {}, {300, 80}));
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(stars[2]->gameObject().name(), "stars2");
  EXPECT_EQ(stars[0]->picture, "star");
  // Two earned stars light indexes 0 and 1. The expected colours come from a default style, since
  // the row was made without one of its own.
  kit::showStars(stars, 2);
  EXPECT_EQ(stars[1]->color, look.lit);
  EXPECT_EQ(stars[2]->color, look.unlit);
}

TEST_F(KitUiTest, DialogCloseButtonHidesItOrCallsItsOperation) {
  kit::Dialog plain = kit::dialog(root, "quitPanel", {.title = "Quit?"});
  // The close button also serves as the panel's back button, so going back and closing take the
  // same path.
  EXPECT_EQ(plain.panel.getBehaviour<plat::Panel>()->backButton.get(), &plain.close);
  EXPECT_EQ(plain.body.child("Title")->getBehaviour<plat::Text>()->text, "Quit?");
  tap(plain.close.gameObject());
  EXPECT_FALSE(plain.panel.activeSelf());

  // Made before the second dialog, so that it lies underneath it. The first dialog is already
  // hidden and cannot take these taps.
  auto& below = kit::button(root, "below", kit::Place::at(kit::Anchor::topLeft, {}, {50, 50}),
                            {.operation = "KitProbe.plain"});
  kit::Dialog bound =
      kit::dialog(root, "infoPanel", {.closeOperation = "KitProbe.text", .closeArgument = "info"});
  tap(below.gameObject());  // the dimmer covers the window
  tap(bound.close.gameObject());
  // A dialog with its own close operation does not hide itself: that is left to the operation. The
  // call list also shows that the tap on the covered button never reached it.
  EXPECT_TRUE(bound.panel.activeSelf());
  EXPECT_EQ(probe.calls, std::vector<std::string>{"text info"});
}

}  // namespace
