// The one look of every settings panel: a dialog with its heading and its close button, rows
// that each show a title and its choices, and a confirm button along the bottom; the chosen
// option wears a gold tick, as a switched-on toggle does.
//
//   kit::SettingsDialog settings = kit::settingsDialog(canvas, "settingpanel",
//       {.confirmName = "settingSaveButton", .confirmLabel = "Save",
//        .operation = "mainmenusettingpanel.settingSaveBtnFunc"});
//   plat::GameObject& sound = kit::settingsRow(settings.dialog.body, "soundRow", 0, "Sound");
//   panel.soundontick = kit::choice(sound, "soundOnButton", "soundontick",
//                                   {.label = "On", .operation = "...soundOnBtnFunc"});
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "scenes/kit/ui_builders.h"

namespace kit {

struct SettingsDialogStyle {
  std::string confirmName{};
  std::string confirmLabel{};
  std::string operation{};  // what the confirm and close buttons call
  std::string title = "Settings";
};
struct SettingsDialog {
  Dialog dialog;  // hidden
  plat::Button& confirm;
};
SettingsDialog settingsDialog(plat::GameObject& parent, std::string name, SettingsDialogStyle look);

// Row `index` from the top of the dialog's body, its title on the left; its choices and
// toggles go in the returned group, which lays choices out left to right.
plat::GameObject& settingsRow(plat::GameObject& body, const std::string& name, int index,
                              std::string title);
// Where a control stands in a row's group: `x` from its left edge, centred on the row.
Place inRow(float x, plat::Vec2 size);

struct ChoiceStyle {
  std::string label{};
  std::string operation{};
  std::string icon{};  // a style::icon beside the label; empty: the label alone
};
// A choice button in a row; returns its tick mark, named `tickName`, in its top-right corner.
plat::Ref<plat::GameObject> choice(plat::GameObject& row, std::string name, std::string tickName,
                                   ChoiceStyle look);

}  // namespace kit
