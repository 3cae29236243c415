// Keys moving and pressing the focus: spatial moves among what can be
// pressed, Enter on each kind of control, Escape and the topmost panel.
#include "platform/ui/key_navigation.h"

#include <gtest/gtest.h>

#include "platform/ui/input_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace plat::testing {
namespace {

class NavigationTest : public UiTest {
 protected:
  // Queues press and release ahead of one frame(), so a call is one complete keystroke and leaves
  // no key held for the next call.
  void key(Key k) {
    ui.keyPress(k);
    ui.keyRelease(k);
    frame();
  }
  // Gives "none" when nothing has the focus, so a test can compare names without handling null.
  std::string focusName() const {
    const Selectable* focus = ui.navigationFocus();
    return focus ? focus->gameObject().name() : "none";
  }
  // The bound call appends the button's name to log.calls, which therefore lists presses in the
  // order they happened. The lambda copies `name` because it runs long after this call has
  // returned.
  Button& loggedButton(const std::string& name, GameObject& parent, Vec2 centre) {
    Button& b = makeButton(name, parent, centre, {100.0f, 60.0f});
    b.bind(log, name, [this, name] { log.calls.push_back(name); });
    return b;
  }
  // Adds only a rect that fills the canvas and a Panel, with no image. When controls of a lower
  // panel are out of reach in these tests, it is because of the panel order and not because
  // something drawn covers them. A panel made later lies above the earlier ones.
  GameObject& makePanel(const std::string& name) {
    GameObject& panel = *runtime.createObject(name, &canvas);
    panel.addBehaviour<UiRect>().fillParent = true;
    panel.addBehaviour<Panel>();
    return panel;
  }
};

// Right from "a" passes over "b" and "c", which cannot be pressed, and lands on "d". Down from "d"
// at (800, 200) picks "f", about 297 away, over "e", about 632 away, although "e" is less far
// down. Where nothing lies in the direction of the key, as with Right on "d" or Left on "a", the
// focus stays.
TEST_F(NavigationTest, ArrowsMoveToTheNearestControlThatCanBePressed) {
  //  a   b(inactive)   c(not interactable)   d
  //  e                 f
  loggedButton("a", canvas, {200, 200});
  loggedButton("b", canvas, {400, 200}).gameObject().setActive(false);
  loggedButton("c", canvas, {600, 200}).setInteractable(false);
  loggedButton("d", canvas, {800, 200});
  loggedButton("e", canvas, {200, 400});
  loggedButton("f", canvas, {600, 420});
  EXPECT_EQ(focusName(), "none");
  const std::vector<std::pair<Key, const char*>> steps = {
      {Key::down, "a"},  // the first key only shows the focus
      {Key::right, "d"}, {Key::right, "d"}, {Key::down, "f"},
      {Key::left, "e"},  {Key::up, "a"},    {Key::left, "a"},
  };
  for (const auto& [k, expected] : steps) {
    key(k);
    EXPECT_EQ(focusName(), expected) << keyName(k);
  }
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(NavigationTest, AControlCoveredByAnotherIsOutOfReachUntilTheCoverGoes) {
  //  a   level(under lock)   b
  loggedButton("a", canvas, {200, 200});
  loggedButton("level", canvas, {400, 200});
  // Same centre and size as "level" but made later, so it is drawn on top and hides it completely.
  Button& lock = loggedButton("lock", canvas, {400, 200});
  loggedButton("b", canvas, {600, 200});
  key(Key::down);
  key(Key::right);
  EXPECT_EQ(focusName(), "lock");
  key(Key::enter);
  EXPECT_EQ(log.calls, std::vector<std::string>{"lock"});
  // Going to "b" and back approaches the covered spot from the other side, and "level" must not be
  // reached that way either.
  key(Key::right);
  key(Key::left);
  EXPECT_EQ(focusName(), "lock");
  // Deactivating the focused control drops the focus. It starts over at "a" and does not slip to
  // "level", though that now lies uncovered in the same place.
  lock.gameObject().setActive(false);
  frame();
  EXPECT_EQ(focusName(), "a") << "the focus that went with the lock starts again";
  key(Key::right);
  EXPECT_EQ(focusName(), "level");
}

TEST_F(NavigationTest, EnterPressesButtonsTogglesAndFieldsAndSidewaysStepsSliders) {
  loggedButton("play", canvas, {640, 100});
  auto& toggle = makeElement("sound", canvas, {640, 250}, {60, 60}).addBehaviour<Toggle>();
  auto& slider = makeElement("volume", canvas, {640, 400}, {400, 40}).addBehaviour<Slider>();
  auto& field = makeElement("name", canvas, {640, 550}, {400, 60}).addBehaviour<InputField>();
  key(Key::enter);  // shows the focus on "play" without pressing it
  EXPECT_TRUE(log.calls.empty());
  key(Key::enter);
  EXPECT_EQ(log.calls, std::vector<std::string>{"play"});
  key(Key::down);
  key(Key::enter);
  EXPECT_TRUE(toggle.isOn());
  key(Key::down);
  // Two steps up and one down leave one step, 0.1. The focus stays on "volume", since sideways
  // keys change a slider instead of moving on.
  key(Key::right);
  key(Key::right);
  key(Key::left);
  EXPECT_FLOAT_EQ(slider.value(), 0.1f);
  EXPECT_EQ(focusName(), "volume");
  key(Key::down);
  // Enter starts an edit. isFocused() tells whether the field is being edited, which is separate
  // from the navigation focus: the second Enter below ends the edit, keeps the text and leaves the
  // focus on "name".
  key(Key::enter);
  EXPECT_TRUE(field.isFocused());
  ui.textInput("Ann");
  key(Key::up);  // typing keeps the keys
  key(Key::enter);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(field.text(), "Ann");
  EXPECT_EQ(focusName(), "name");
}

TEST_F(NavigationTest, TypingOnTheFieldTheFocusIsOnEditsItAtOnce) {
  loggedButton("play", canvas, {640, 100});
  auto& field = makeElement("name", canvas, {640, 300}, {400, 60}).addBehaviour<InputField>();
  // The text goes from "Bo" to "B" with the backspace, to "Bss" with "ss" and to "Bss!" with "!".
  // The "x", the first backspace and the final "y" come while the focus is on "play" and change
  // nothing.
  field.setText("Bo");
  key(Key::down);
  ui.textInput("x");
  key(Key::backspace);
  EXPECT_EQ(ui.typingTarget(), nullptr);
  EXPECT_EQ(field.text(), "Bo") << "the focus is on the button";
  key(Key::down);
  EXPECT_EQ(ui.typingTarget(), &field) << "the window turns text input on for it";
  key(Key::backspace);
  EXPECT_TRUE(field.isFocused());
  ui.textInput("ss");
  key(Key::enter);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(field.text(), "Bss");
  // Enter has ended the edit, but the focus is still on the field, so typing opens a new edit
  // without another Enter.
  ui.textInput("!");
  key(Key::up);  // while the edit goes on, the arrows stay with it
  EXPECT_EQ(field.text(), "Bss!");
  // Escape ends the edit and keeps what was typed. Only after that does Up move the focus to
  // "play".
  key(Key::escape);
  key(Key::up);
  EXPECT_EQ(focusName(), "play");
  ui.textInput("y");
  frame();
  EXPECT_EQ(field.text(), "Bss!");
}

TEST_F(NavigationTest, OnlyTheTopmostPanelWithControlsIsReachedAndEscapeUsesItsBackButton) {
  GameObject& menu = makePanel("menu");
  loggedButton("play", menu, {540, 300});
  loggedButton("options", menu, {740, 300});
  GameObject& dialog = makePanel("dialog");
  loggedButton("yes", dialog, {540, 500});
  Button& close = loggedButton("close", dialog, {740, 500});
  // A second binding on the same button: one press both logs "close" and hides the dialog.
  close.bind(log, "hide", [&dialog] { dialog.setActive(false); });
  dialog.setActive(false);
  makePanel("loading");  // no controls: passed over
  key(Key::right);
  key(Key::right);
  EXPECT_EQ(focusName(), "options");
  dialog.setActive(true);
  frame();
  EXPECT_EQ(focusName(), "yes") << "a dialog opens on its content, not its back button";
  // "play" lies straight above "yes", at (540, 300) against (540, 500), so only the panel order
  // keeps Up from reaching it.
  key(Key::up);
  EXPECT_EQ(focusName(), "yes") << "the menu below is out of reach";
  key(Key::escape);
  EXPECT_TRUE(log.calls.empty()) << "a panel without a back button ignores Escape";
  dialog.getBehaviour<Panel>()->backButton = &close;
  key(Key::escape);
  EXPECT_EQ(log.calls, std::vector<std::string>{"close"});
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_EQ(focusName(), "options") << "the focus comes back to where it was below";
  // The menu is topmost again and has no back button, so the log stays as it was.
  key(Key::escape);
  EXPECT_EQ(log.calls, std::vector<std::string>{"close"});
}

TEST_F(NavigationTest, ControlsOnNoPanelStayInReachBesideTheTopmostPanel) {
  // "play" lies up and to the right of "offer", but its panel is below "finish". That is why Up on
  // "offer" goes nowhere in the steps.
  loggedButton("play", makePanel("menu"), {540, 200});
  loggedButton("next", makePanel("finish"), {740, 500});
  loggedButton("offer", canvas, {200, 500});
  const std::vector<std::pair<Key, const char*>> steps = {
      {Key::left, "next"}, {Key::left, "offer"}, {Key::up, "offer"}, {Key::right, "next"}};
  for (const auto& [k, expected] : steps) {
    key(k);
    EXPECT_EQ(focusName(), expected) << keyName(k);
  }
}

TEST_F(NavigationTest, FocusStartsOnThePanelsDefaultControlWhileThatCanBePressed) {
  GameObject& menu = makePanel("menu");
  loggedButton("coins", menu, {1100, 60});
  Button& play = loggedButton("play", menu, {200, 500});
  // "coins" was made first, yet the focus starts on "play". Once "play" cannot be pressed, the
  // next frame() moves the focus to "coins".
  menu.getBehaviour<Panel>()->defaultControl = &play;
  key(Key::right);
  EXPECT_EQ(focusName(), "play");
  play.setInteractable(false);
  frame();
  EXPECT_EQ(focusName(), "coins");
}

TEST_F(NavigationTest, ADimDrawnOverControlsKeepsThemFromTheKeysUntilItGoes) {
  loggedButton("play", canvas, {540, 300});
  loggedButton("options", canvas, {740, 300});
  // Unlike the panels from makePanel, this element has an image, and it covers the whole 1280 by
  // 720 canvas. The panel has no controls, so it is the cover that takes the keys away from the
  // buttons.
  GameObject& dim = makeElement("wait", canvas, {640, 360}, {1280, 720});
  dim.addBehaviour<Panel>();
  dim.setActive(false);
  key(Key::right);
  key(Key::right);
  EXPECT_EQ(focusName(), "options");
  dim.setActive(true);
  frame();
  EXPECT_EQ(focusName(), "none") << "no focus frame over the dim";
  for (Key k : {Key::left, Key::enter, Key::escape}) key(k);
  EXPECT_TRUE(log.calls.empty());
  // A focus that was only covered comes back to "options", whereas one whose control was
  // deactivated starts over.
  dim.setActive(false);
  frame();
  EXPECT_EQ(focusName(), "options");
}

TEST_F(NavigationTest, EscapeOffThePanelsPressesTheTopmostBackButtonAPressCouldReach) {
  GameObject& hud = makeCanvas("hud");
  // Turning key navigation off keeps the arrows out of this canvas but not Escape: the second
  // Escape below still presses "pause", once "paused" no longer covers it.
  hud.getBehaviour<Canvas>()->keyNavigation = false;
  hud.addBehaviour<Panel>().backButton = &loggedButton("pause", hud, {1200, 60});
  GameObject& screens = makeCanvas("screens", 1);
  GameObject& paused = makeElement("paused", screens, {640, 360}, {1280, 720});
  Button& resume = loggedButton("resume", paused, {640, 360});
  paused.addBehaviour<Panel>().backButton = &resume;
  resume.bind(log, "hide", [&paused] { paused.setActive(false); });
  GameObject& loading = makeElement("loading", screens, {640, 360}, {1280, 720});
  loading.addBehaviour<Panel>();
  loading.setActive(false);
  key(Key::escape);
  EXPECT_EQ(log.calls, std::vector<std::string>{"resume"});
  key(Key::escape);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"resume", "pause"}));
  EXPECT_EQ(focusName(), "none") << "Escape presses without showing a focus";
  loading.setActive(true);
  frame();
  key(Key::escape);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"resume", "pause"})) << "the pause is covered";
}

TEST_F(NavigationTest, PointerHidesTheFocusAndCanvasesWithoutNavigationAreLeftOut) {
  loggedButton("play", canvas, {640, 300});
  GameObject& hud = makeCanvas("hud", 1);
  hud.getBehaviour<Canvas>()->keyNavigation = false;
  loggedButton("gas", hud, {1100, 600});
  // A focus set on a canvas without key navigation does not hold. The next key shows "play", which
  // lies to the left of "gas", so Right cannot have moved there from it.
  ui.setNavigationFocus(hud.child("gas")->getBehaviour<Button>());
  key(Key::right);
  EXPECT_EQ(focusName(), "play");
  key(Key::right);
  EXPECT_EQ(focusName(), "play");
  // The pointer still presses "gas", which the keys cannot reach, and the tap hides the focus. The
  // next key then only shows it again.
  tap({1100, 600});
  EXPECT_EQ(log.calls, std::vector<std::string>{"gas"});
  EXPECT_EQ(focusName(), "none");
  key(Key::enter);  // shows the focus again, presses nothing
  EXPECT_EQ(focusName(), "play");
  EXPECT_EQ(log.calls, std::vector<std::string>{"gas"});
}

}  // namespace
}  // namespace plat::testing
