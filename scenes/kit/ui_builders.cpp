#include "scenes/kit/ui_builders.h"

#include <algorithm>
#include <utility>

#include "platform/ui/panel.h"

namespace kit {
namespace {

using plat::GameObject;

GameObject& element(GameObject& parent, std::string name, const Place& place) {
  GameObject& object = *parent.runtime().createObject(std::move(name), &parent);
  place.applyTo(object.addBehaviour<plat::UiRect>());
  return object;
}

plat::Image& backgroundOf(GameObject& object, const std::string& picture, plat::Color color) {
  auto& image = object.addBehaviour<plat::Image>();
  image.picture = picture;
  image.color = color;
  return image;
}

// A part of a control's look that lets the pointer through to the control.
plat::Image& decoration(GameObject& control, std::string name, const Place& place,
                        plat::Color color) {
  plat::Image& part = image(control, std::move(name), place, {}, color);
  part.raycastTarget = false;
  return part;
}

void style(plat::Text& text, const LabelSpec& spec) {
  text.fontSize = spec.fontSize;
  text.color = spec.color;
  text.alignment = spec.alignment;
}

}  // namespace

GameObject& canvas(plat::Runtime& runtime, std::string name, CanvasSpec spec) {
  GameObject& object = *runtime.createObject(std::move(name));
  auto& c = object.addBehaviour<plat::Canvas>();
  c.sortOrder = spec.sortOrder;
  c.area = spec.area;
  c.keyNavigation = spec.keyNavigation;
  return object;
}

GameObject& group(GameObject& parent, std::string name, Place place) {
  return element(parent, std::move(name), place);
}

GameObject& panel(GameObject& parent, std::string name, Place place, PanelSpec spec) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, spec.picture, spec.color);
  object.addBehaviour<plat::Panel>();
  return object;
}

void setBackButton(GameObject& panel, plat::Selectable& button) {
  auto* marker = panel.getBehaviour<plat::Panel>();
  if (!marker) marker = &panel.addBehaviour<plat::Panel>();
  marker->backButton = &button;
}

plat::Text& label(GameObject& parent, std::string name, Place place, std::string text,
                  LabelSpec spec) {
  auto& label = element(parent, std::move(name), place).addBehaviour<plat::Text>();
  label.text = std::move(text);
  style(label, spec);
  return label;
}

plat::Image& image(GameObject& parent, std::string name, Place place, std::string picture,
                   plat::Color color) {
  return backgroundOf(element(parent, std::move(name), place), picture, color);
}

plat::Button& button(GameObject& parent, std::string name, Place place, ButtonSpec spec) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, spec.picture, spec.color);
  auto& b = object.addBehaviour<plat::Button>();
  if (!spec.label.empty()) label(object, "Text", Place::filling(), spec.label, spec.labelStyle);
  if (!spec.operation.empty()) bindOperation(b, spec.operation, std::move(spec.argument));
  return b;
}

plat::Slider& slider(GameObject& parent, std::string name, Place place, SliderSpec spec) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, {}, spec.trackColor);
  auto& s = object.addBehaviour<plat::Slider>();
  s.fillImage = &decoration(object, "Fill", Place::filling(), spec.fillColor);
  s.setRange(spec.minValue, spec.maxValue);
  s.setValueWithoutNotify(spec.value);
  if (!spec.operation.empty()) bindOperation(s, spec.operation);
  return s;
}

plat::Toggle& toggle(GameObject& parent, std::string name, Place place, ToggleSpec spec) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, {}, spec.boxColor);
  auto& t = object.addBehaviour<plat::Toggle>();
  t.checkmark = &decoration(object, "Checkmark", Place::at(Anchor::center, {}, place.size * 0.6f),
                            spec.checkColor);
  t.setGroup(spec.group);
  t.setIsOnWithoutNotify(spec.isOn);
  if (!spec.operation.empty()) bindOperation(t, spec.operation);
  return t;
}

plat::InputField& textField(GameObject& parent, std::string name, Place place, TextFieldSpec spec) {
  GameObject& object = element(parent, std::move(name), place);
  backgroundOf(object, {}, spec.color);
  auto& field = object.addBehaviour<plat::InputField>();
  LabelSpec textStyle = spec.textStyle;
  textStyle.alignment.horizontal = plat::HorizontalAlign::left;
  const Place inside = Place::at(Anchor::left, {12.0f, 0.0f}, place.size - plat::Vec2{24.0f, 0.0f});
  field.textLabel = &label(object, "Text", inside, {}, textStyle);
  LabelSpec hintStyle = textStyle;
  hintStyle.color.a *= 0.5f;
  field.placeholderLabel = &label(object, "Placeholder", inside, spec.placeholder, hintStyle);
  field.placeholder = std::move(spec.placeholder);
  field.characterLimit = spec.characterLimit;
  if (!spec.operation.empty()) bindOperation(field, spec.operation);
  return field;
}

std::vector<plat::Image*> imageRow(GameObject& parent, std::string name, Place place,
                                   const std::vector<std::string>& pictures, ImageRowSpec spec) {
  GameObject& row = group(parent, name, place);
  std::vector<plat::Image*> images;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    images.push_back(&image(row, name + std::to_string(i),
                            Place::at(Anchor::center, {}, spec.itemSize), pictures[i], spec.color));
  arrangeRow(row, spec.gap);
  return images;
}

std::vector<plat::Image*> starRow(GameObject& parent, std::string name, Place place,
                                  StarRowSpec spec) {
  const std::vector<std::string> pictures(static_cast<std::size_t>(std::max(spec.count, 0)),
                                          spec.picture);
  auto stars = imageRow(parent, std::move(name), place, pictures, spec.row);
  showStars(stars, 0, spec);
  return stars;
}

void showStars(const std::vector<plat::Image*>& stars, int earned, const StarRowSpec& spec) {
  for (std::size_t i = 0; i < stars.size(); ++i)
    stars[i]->color = static_cast<int>(i) < earned ? spec.lit : spec.unlit;
}

Dialog dialog(GameObject& parent, std::string name, DialogSpec spec) {
  GameObject& dimmer = panel(parent, std::move(name), Place::filling(), {.color = spec.dim});
  GameObject& body = element(dimmer, "Window", Place::at(Anchor::center, {}, spec.size));
  backgroundOf(body, spec.window.picture, spec.window.color);
  if (!spec.title.empty())
    label(body, "Title", Place::at(Anchor::top, {0.0f, 16.0f}, {spec.size.x - 160.0f, 64.0f}),
          spec.title, {.fontSize = 40.0f});
  plat::Button& close =
      button(body, "CloseButton", Place::at(Anchor::topRight, {-12.0f, 12.0f}, {64.0f, 64.0f}),
             {.label = "X",
              .operation = spec.closeOperation,
              .argument = spec.closeArgument,
              .picture = "disc",
              .color = {0.85f, 0.15f, 0.15f, 1.0f}});
  if (spec.closeOperation.empty())
    close.bind(close, "Dialog.close", [&dimmer] { dimmer.setActive(false); });
  setBackButton(dimmer, close);
  return {dimmer, body, close};
}

}  // namespace kit
