#include "scenes/play_hud.h"

#include <string>

#include "menu/settingPanel.h"
#include "offroad/PedalTrigger.h"
#include "offroad/carsdrag.h"
#include "scenes/kit/ui_builders.h"

namespace play_hud {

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

void addSettingChoices(plat::GameObject& window, settingPanel& settings, float top) {
  auto choice = [&window](const char* name, const char* text, const char* icon,
                          const char* operation, plat::Vec2 at,
                          const char* tickName) -> plat::Ref<plat::GameObject> {
    plat::Button& b = kit::button(window, name, kit::Place::at(kit::Anchor::top, at, {300, 84}),
                                  {.label = text,
                                   .operation = std::string("settingPanel.") + operation,
                                   .color = kBlue,
                                   .icon = kit::style::icon(icon)});
    return &kit::image(b.gameObject(), tickName,
                       kit::Place::at(kit::Anchor::topRight, {8, -8}, {36, 36}), "star", kGold)
                .gameObject();
  };
  const float below = top + 110.0f;
  settings.soundontick =
      choice("soundOnButton", "Sound on", "sound", "soundOnBtnFunc", {-170, top}, "soundontick");
  settings.soundofftick = choice("soundOffButton", "Sound off", "sound-off", "soundOffBtnFunc",
                                 {170, top}, "soundofftick");
  settings.uibtnstick =
      choice("uiBtnsButton", "Buttons", "next", "UIBtnsFunc", {-170, below}, "uibtnstick");
  settings.steeringtick = choice("steeringButton", "Wheel", "steering-wheel", "steeringBtnfunc",
                                 {170, below}, "steeringtick");
}

}  // namespace play_hud
