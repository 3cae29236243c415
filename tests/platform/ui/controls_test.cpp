/*
 * Exercises sliders, toggles and text fields through pointer, text and key events as well as
 * direct setters. Callbacks append to vectors, so the expected lists show which changes were
 * notified and in what order. Setters are checked straight away, while raw input events need a
 * frame() first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace plat::testing {
namespace {

using SliderTest = UiTest;

TEST_F(SliderTest, ValueIsClampedAndChangesAreNotifiedOnce) {
  auto& slider =
      makeElement("volume", canvas, {640.0f, 360.0f}, {400.0f, 40.0f}).addBehaviour<Slider>();
  auto& fill = runtime.createObject("fill", &slider.gameObject())->addBehaviour<Image>();
  slider.fillImage = &fill;
  std::vector<float> seen;
  slider.onValueChanged.add([&](float v) { seen.push_back(v); });
  // The ends are put in order, giving 0 to 10. Then 25 clamps to 10 and notifies, its repeat
  // changes nothing, -3 clamps to 0 and NaN is ignored, so two notices remain.
  slider.setRange(10.0f, 0.0f);  // reversed on purpose
  slider.setValue(25.0f);
  slider.setValue(25.0f);
  slider.setValue(-3.0f);
  slider.setValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(seen, (std::vector<float>{10.0f, 0.0f}));
  EXPECT_EQ(slider.value(), 0.0f);
  slider.setValue(2.5f);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
  // Narrowing the range also clamps the current value, from 2.5 to 1.
  slider.setRange(0.0f, 1.0f);
  EXPECT_EQ(slider.value(), 1.0f);
}

TEST_F(SliderTest, PressingAndDraggingSetsTheValueAlongItsWidth) {
  auto& slider =
      makeElement("volume", canvas, {640.0f, 360.0f}, {400.0f, 40.0f}).addBehaviour<Slider>();
  // The slider is 400 wide and centred on 640, so it starts at 440 and this point lies 100 along
  // it.
  ui.pointerPress(toWindow({540.0f, 360.0f}));  // a quarter of the way
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  // The pointer has left the slider, but the drag still belongs to it and the value clamps to 1.
  ui.pointerMove(toWindow({2000.0f, 360.0f}));  // past the end
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

using ToggleTest = UiTest;

TEST_F(ToggleTest, ClickFlipsAndNotifiesEachChange) {
  auto& toggle =
      makeElement("sound", canvas, {640.0f, 360.0f}, {60.0f, 60.0f}).addBehaviour<Toggle>();
  auto& mark = runtime.createObject("mark", &toggle.gameObject())->addBehaviour<Image>();
  toggle.checkmark = &mark;
  std::vector<bool> seen;
  toggle.onValueChanged.add([&](bool on) { seen.push_back(on); });
  tap({640.0f, 360.0f});
  EXPECT_TRUE(mark.enabled());
  tap({640.0f, 360.0f});
  // The second tap already turned it off, so this is no change and sends no notice. The silent
  // setter below does change the state, yet seen still holds just the two taps.
  toggle.setIsOn(false);
  toggle.setIsOnWithoutNotify(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  auto& group = canvas.addBehaviour<ToggleGroup>();
  auto& a = makeElement("a", canvas, {200.0f, 100.0f}, {60.0f, 60.0f}).addBehaviour<Toggle>();
  auto& b = makeElement("b", canvas, {400.0f, 100.0f}, {60.0f, 60.0f}).addBehaviour<Toggle>();
  a.setGroup(&group);
  b.setGroup(&group);
  std::vector<bool> aSeen;
  a.onValueChanged.add([&](bool on) { aSeen.push_back(on); });
  a.setIsOn(true);
  // Turning b on makes the group turn a off, and a reports that change to its own listeners.
  tap({400.0f, 100.0f});
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  tap({400.0f, 100.0f});  // the only one on cannot be clicked off
  EXPECT_TRUE(b.isOn());
  EXPECT_EQ(aSeen, (std::vector<bool>{true, false}));
  // With this set, the same tap that was refused above turns b off.
  group.allowSwitchOff = true;
  tap({400.0f, 100.0f});
  EXPECT_FALSE(b.isOn());
}

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest()
      : field(makeElement("nameField", canvas, {640.0f, 200.0f}, {400.0f, 60.0f})
                  .addBehaviour<InputField>()) {
    field.characterLimit = 5;
    field.onValueChanged.add([this](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.add([this](const std::string& t) { ends.push_back(t); });
  }
  InputField& field;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldUpToTheLimit) {
  ui.textInput("ignored");  // nothing has focus yet
  frame();
  tap({640.0f, 200.0f});
  EXPECT_EQ(ui.focusedField(), &field);
  ui.textInput("ab");
  ui.textInput("cdéfg");  // é is two bytes yet one character
  ui.keyPress(Key::backspace);
  ui.textInput("x");
  frame();
  EXPECT_EQ(field.text(), "abcdx");
  // One notice for each event that changed the text, even within a single frame. The limit of 5
  // cuts "cdéfg" to "cdé", and backspace then removes the whole é, not one of its bytes.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abcdé", "abcd", "abcdx"}));
  ui.keyPress(Key::enter);
  frame();
  EXPECT_EQ(ends, (std::vector<std::string>{"abcdx"}));
  EXPECT_EQ(ui.focusedField(), nullptr);
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndCodeCanSetText) {
  auto& label = runtime.createObject("label", &field.gameObject())->addBehaviour<Text>();
  auto& hint = runtime.createObject("hint", &field.gameObject())->addBehaviour<Text>();
  field.textLabel = &label;
  field.placeholderLabel = &hint;
  field.placeholder = "Name";
  // Text set by code obeys the limit too, keeping five characters, and updates both labels without
  // a frame.
  field.setText("Alexander");
  EXPECT_EQ(label.text, "Alexa");
  EXPECT_FALSE(hint.enabled());
  tap({640.0f, 200.0f});
  tap({100.0f, 600.0f});
  EXPECT_EQ(ends, (std::vector<std::string>{"Alexa"}));
  // The press outside took the focus away, so this typing must not reach the field.
  ui.textInput("zz");
  frame();
  EXPECT_EQ(field.text(), "Alexa");
  // Emptying the text brings the placeholder label back.
  field.setText("");
  EXPECT_TRUE(hint.enabled());
  EXPECT_EQ(hint.text, "Name");
}

}  // namespace
}  // namespace plat::testing
