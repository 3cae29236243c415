/*
 * Builds the pedals, boxes and settings panel shared by the two play scenes. endBox makes a hidden
 * veil with a box in it, and addPausePanel fills such a box with buttons. The buttons carry their
 * actions as operation names in text, while the pedals and the settings ticks are wired by pointer
 * to the carsdrag made here and the settingPanel passed in. Panels are handed back hidden, and the
 * caller keeps the reference by which they are shown.
 */
#include "scenes/play_hud.h"

#include <string>
#include <utility>

#include "menu/settingPanel.h"
#include "offroad/PedalTrigger.h"
#include "offroad/carsdrag.h"
#include "scenes/best_run_parts.h"
#include "scenes/kit/driver_displays.h"
#include "scenes/kit/settings_dialog.h"

namespace play_hud {

namespace {

constexpr float kToggleSide = 64.0f;
constexpr plat::Vec2 kPauseChoiceSize{220.0f, 84.0f};
constexpr float kPauseChoiceGap = 24.0f;

}  // namespace

// Both triggers sit on `owner` and point at the one carsdrag, so gas and brake act through the
// same object. The gas trigger keeps PedalTrigger's default pedal and direction; the brake
// overrides both, with -1 as its direction. The carsdrag is returned so that the caller can finish
// wiring it, as the race HUD does with racePlayer.
carsdrag& addPedals(plat::GameObject& owner) {
  auto& pedals = owner.addBehaviour<carsdrag>();
  auto& gas = owner.addBehaviour<PedalTrigger>();
  gas.target = &pedals;
  auto& brake = owner.addBehaviour<PedalTrigger>();
  brake.pedal = PedalTrigger::Pedal::brake;
  brake.direction = -1;
  brake.target = &pedals;
  return pedals;
}

plat::GameObject& endBox(plat::GameObject& canvas, const std::string& name, BoxStyle look) {
  plat::GameObject& veil =
      kit::panel(canvas, name, kit::Place::filling(), {.color = {0.0f, 0.0f, 0.0f, 0.55f}});
  plat::GameObject& box =
      kit::panel(veil, "Window", kit::Place::at(kit::Anchor::center, look.offset, look.size));
  kit::label(box, look.titleName,
             kit::Place::at(kit::Anchor::top, {0.0f, 20.0f}, {look.size.x - 40.0f, 70.0f}),
             look.title, {.fontSize = 52.0f, .color = look.titleColor});
  // Hiding the veil hides the box inside it, so a caller shows or hides the whole through the
  // box's parent.
  veil.setActive(false);
  return box;
}

plat::GameObject& addPausePanel(plat::GameObject& canvas, const std::string& name, BoxStyle look,
                                const std::string& resumeOperation,
                                const std::vector<PauseChoice>& others) {
  plat::GameObject& box = endBox(canvas, name, std::move(look));
  plat::Button& resume = kit::button(
      box, "resumeButton", kit::Place::at(kit::Anchor::center, {0.0f, -24.0f}, {320.0f, 96.0f}),
      {.label = "Resume",
       .operation = resumeOperation,
       .color = kGreen,
       .icon = kit::style::icon("resume")});
  kit::setBackButton(box, resume);
  kit::setDefaultControl(box, resume);
  const float pitch = kPauseChoiceSize.x + kPauseChoiceGap;
  // Centres the row on the box: the pitch is 220 + 24 = 244, so three choices stand at -244, 0 and
  // 244, and two at -122 and 122. The size becomes a float before 1 is taken away, as an empty
  // list would wrap round in unsigned arithmetic.
  float x = -0.5f * pitch * (static_cast<float>(others.size()) - 1.0f);
  for (const PauseChoice& c : others) {
    kit::button(box, c.name, kit::Place::at(kit::Anchor::bottom, {x, -28.0f}, kPauseChoiceSize),
                {.label = c.text,
                 .operation = c.operation,
                 .color = kBlue,
                 .icon = kit::style::icon(c.icon)});
    x += pitch;
  }
  return *box.parent();
}

plat::GameObject& addSettings(plat::GameObject& canvas, settingPanel& settings, GhostCar& ghost,
                              HudDisplays& displays) {
  const std::string op = "settingPanel.";
  kit::SettingsDialog dialog = kit::settingsDialog(canvas, "settingpanel",
                                                   {.confirmName = "settingSaveBtn",
                                                    .confirmLabel = "OK",
                                                    .operation = op + "settingSaveBtnFunc"});
  plat::GameObject& body = dialog.dialog.body;
  plat::GameObject& sound = kit::settingsRow(body, "soundRow", 0, "Sound");
  settings.soundontick =
      kit::choice(sound, "soundOnButton", "soundontick",
                  {.label = "Sound on", .operation = op + "soundOnBtnFunc", .icon = "sound"});
  settings.soundofftick =
      kit::choice(sound, "soundOffButton", "soundofftick",
                  {.label = "Sound off", .operation = op + "soundOffBtnFunc", .icon = "sound-off"});
  plat::GameObject& controls = kit::settingsRow(body, "controlsRow", 1, "Controls");
  settings.uibtnstick =
      kit::choice(controls, "uiBtnsButton", "uibtnstick",
                  {.label = "Buttons", .operation = op + "UIBtnsFunc", .icon = "next"});
  settings.steeringtick = kit::choice(
      controls, "steeringButton", "steeringtick",
      {.label = "Wheel", .operation = op + "steeringBtnfunc", .icon = "steering-wheel"});
  plat::GameObject& show = kit::settingsRow(body, "showRow", 2, "Show");
  best_run_parts::addGhostToggle(show, kit::inRow(0.0f, plat::Vec2{kToggleSide}), ghost);
  kit::addDriverDisplaysSwitch(show, kit::inRow(230.0f, {310.0f, kToggleSide}), displays);
  return dialog.dialog.panel;
}

}  // namespace play_hud
