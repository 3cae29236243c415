/*
 * Connects buttons, toggles, sliders and input fields to operations called by name. Each
 * bindOperation installs a callback that turns the control's state into text and hands it to
 * callOperation, which reports failures as warnings. The callbacks hold their control by
 * reference, so they must not run after it is gone.
 */
#include "scenes/kit/ui_binding.h"

#include <array>
#include <charconv>

#include "platform/core/log.h"
#include "platform/core/operations.h"

namespace kit {
namespace {

// Shortest text that reads back as the same number, so 0.3f is "0.3".
template <class Number>
std::string numberText(Number value) {
  // 32 characters are enough for the shortest form of any double. Number keeps its own type on
  // purpose: 0.3f widened to double would come out as 0.30000001192092896. to_chars writes no
  // terminator, hence the string is built from the two ends.
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

void callOperation(const plat::GameObject& from, const std::string& operation,
                   const std::string& argument) {
  std::string error;
  // A failed call ends here as a warning that names the control's object.
  if (!plat::Operations::call(from.runtime(), operation, argument, error))
    plat::Log::warning("ui: " + from.name() + ": " + error);
}

}  // namespace

std::string argumentText(const Argument& argument, const plat::GameObject& pressed) {
  struct Visitor {
    const plat::GameObject& pressed;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(PressedButton) const { return pressed.name(); }
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(double value) const { return numberText(value); }
    std::string operator()(const std::string& text) const { return text; }
  };
  return std::visit(Visitor{pressed}, argument);
}

void bindOperation(plat::Button& button, const std::string& operation, Argument argument) {
  // The argument becomes text at each press, not at binding, so PressedButton gives the name the
  // object has at that moment.
  button.bind(button, operation, [&button, operation, argument = std::move(argument)] {
    const plat::GameObject& object = button.gameObject();
    callOperation(object, operation, argumentText(argument, object));
  });
}

void bindOperation(plat::Toggle& toggle, const std::string& operation) {
  toggle.onValueChanged.add(
      toggle,
      [&toggle, operation](bool on) {
        callOperation(toggle.gameObject(), operation, on ? "1" : "0");
      },
      operation);
}

void bindOperation(plat::Slider& slider, const std::string& operation) {
  slider.onValueChanged.add(
      slider,
      [&slider, operation](float value) {
        callOperation(slider.gameObject(), operation, numberText(value));
      },
      operation);
}

void bindOperation(plat::InputField& field, const std::string& operation) {
  field.onEndEdit.add(
      field,
      [&field, operation](const std::string& text) {
        callOperation(field.gameObject(), operation, text);
      },
      operation);
}

}  // namespace kit
