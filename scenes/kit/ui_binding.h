// Binding kit controls to registered operations ("Class.operation", see
// platform/core/operations.h): a click calls the operation on the live
// instance of its class, with an optional argument, the way a script's `call` does.
#pragma once

#include <string>
#include <variant>

#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace kit {

// The argument kind that passes the pressed button itself, by its object's name.
struct PressedButton {};

using Argument = std::variant<std::monostate, PressedButton, int, double, std::string>;

// The text the operation receives: "" for none, numbers in their shortest form.
std::string argumentText(const Argument& argument, const plat::GameObject& pressed);

// A click calls `operation`; an unknown operation or a class with no live
// instance writes a warning and nothing else happens.
void bindOperation(plat::Button& button, const std::string& operation, Argument argument = {});
// Each change calls `operation` with the new state: "1" or "0".
void bindOperation(plat::Toggle& toggle, const std::string& operation);
// Each change calls `operation` with the new value.
void bindOperation(plat::Slider& slider, const std::string& operation);
// The end of an edit calls `operation` with the text.
void bindOperation(plat::InputField& field, const std::string& operation);

}  // namespace kit
