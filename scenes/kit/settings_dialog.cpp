/*
 * Builds a settings panel from the kit's dialog, group, label and button builders, with its
 * measures kept in one set of constants. A caller makes the dialog, adds rows to its body by
 * index, then fills the group each row returns with choices or other controls. The panel comes
 * back hidden, and the caller shows it and the tick marks as needed.
 */
#include "scenes/kit/settings_dialog.h"

#include <utility>

namespace kit {

namespace {

constexpr plat::Vec2 kDialogSize{800.0f, 580.0f};
constexpr float kFirstRowTop = 96.0f;
// A row is 90 high, so this leaves 22 between one row and the next.
constexpr float kRowPitch = 112.0f;
constexpr plat::Vec2 kRowSize{740.0f, 90.0f};
constexpr float kRowTitleWidth = 200.0f;
// The title leaves 540 of a row's 740 for choices: two of these with their gap take 520, and a
// third would not fit.
constexpr plat::Vec2 kChoiceSize{250.0f, 76.0f};
constexpr float kChoiceGap = 20.0f;
constexpr float kTickSide = 40.0f;

}  // namespace

SettingsDialog settingsDialog(plat::GameObject& parent, std::string name,
                              SettingsDialogStyle look) {
  // The operation is copied for the close button here because the confirm button below moves it
  // out of the style.
  Dialog dialog = kit::dialog(
      parent, std::move(name),
      {.title = std::move(look.title), .size = kDialogSize, .closeOperation = look.operation});
  plat::Button& confirm =
      button(dialog.body, std::move(look.confirmName),
             Place::at(Anchor::bottom, {0.0f, -style::spacing.large * 0.75f}, {300.0f, 84.0f}),
             {.label = std::move(look.confirmLabel),
              .operation = std::move(look.operation),
              .color = style::go});
  dialog.panel.setActive(false);
  return {dialog, confirm};
}

plat::GameObject& settingsRow(plat::GameObject& body, const std::string& name, int index,
                              std::string title) {
  // Rows 0, 1 and 2 start at 96, 208 and 320.
  const float top = kFirstRowTop + kRowPitch * static_cast<float>(index);
  plat::GameObject& row = group(body, name, Place::at(Anchor::top, {0.0f, top}, kRowSize));
  label(row, name + "Title", Place::at(Anchor::left, {}, {kRowTitleWidth, kRowSize.y}),
        std::move(title), {.alignment = {.horizontal = plat::HorizontalAlign::left}});
  return group(row, name + "Choices",
               Place::at(Anchor::right, {}, {kRowSize.x - kRowTitleWidth, kRowSize.y}));
}

Place inRow(float x, plat::Vec2 size) {
  // The place is given by its centre, so half the width is added: x = 10 with a width of 40
  // centres at 30.
  return Place::centredFrom(Anchor::left, {x + size.x * 0.5f, 0.0f}, size);
}

plat::Ref<plat::GameObject> choice(plat::GameObject& row, std::string name, std::string tickName,
                                   ChoiceStyle look) {
  plat::Button& b =
      button(row, std::move(name), Place::at(Anchor::center, {}, kChoiceSize),
             {.label = std::move(look.label),
              .operation = std::move(look.operation),
              .color = style::neutral,
              .labelStyle = {.fontSize = style::textSize.body * 0.875f},
              .icon = look.icon.empty() ? std::string() : style::icon(look.icon.c_str())});
  plat::Image& tick = image(
      b.gameObject(), std::move(tickName),
      Place::at(Anchor::topRight, {kTickSide * 0.3f, -kTickSide * 0.3f}, plat::Vec2{kTickSide}),
      style::icon("tick"));
  // Lets a click on the tick's corner reach the button beneath it.
  tick.raycastTarget = false;
  // Run again for each choice added, so callers need no layout step of their own.
  arrangeRow(row, kChoiceGap);
  return &tick.gameObject();
}

}  // namespace kit
