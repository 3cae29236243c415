// The menu's settings panel: sound on or off, touch buttons or a steering
// wheel, and vibration ticks. The choices live in the progress store and are
// applied again whenever a panel first runs, so every scene follows them.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/field_refs.h"
#include "platform/core/game_object.h"
#include "platform/core/operations.h"
#include "platform/core/ref.h"
#include "platform/vehicle/driving_controls.h"

class mainmenusettingpanel : public plat::Behaviour {
 public:
  // Scene data.
  plat::Ref<plat::GameObject> soundontick, soundofftick;
  plat::Ref<plat::GameObject> vibrationontick, vibrationoftick;
  plat::Ref<plat::GameObject> uibtnstick, steeringtick;
  plat::Ref<plat::GameObject> settingpanel;

  void soundOnBtnFunc();
  void soundOffBtnFunc();
  void vibrtationOnFunc();
  void vibrtationOfFunc();
  void UIBtnsFunc();
  void steeringBtnfunc();
  void settingBtnFunc();
  void settingSaveBtnFunc();

  static void registerOperations();

 protected:
  void start() override;
  // The on-screen control set a panel shows for the mode; the menu shows none.
  virtual void showControlSet(plat::ControlMode) {}
  template <class Panel>
  static void registerOperationsAs();

 private:
  void applyControls(plat::ControlMode mode);
  void applySound(bool on);
};

template <class Panel>
void mainmenusettingpanel::registerOperationsAs() {
  using plat::Operations;
  Operations::add<Panel>("soundOnBtnFunc", &Panel::soundOnBtnFunc);
  Operations::add<Panel>("soundOffBtnFunc", &Panel::soundOffBtnFunc);
  Operations::add<Panel>("vibrtationOnFunc", &Panel::vibrtationOnFunc);
  Operations::add<Panel>("vibrtationOfFunc", &Panel::vibrtationOfFunc);
  Operations::add<Panel>("UIBtnsFunc", &Panel::UIBtnsFunc);
  Operations::add<Panel>("steeringBtnfunc", &Panel::steeringBtnfunc);
  Operations::add<Panel>("settingBtnFunc", &Panel::settingBtnFunc);
  Operations::add<Panel>("settingSaveBtnFunc", &Panel::settingSaveBtnFunc);
  plat::FieldRefs::addObjects<Panel>(
      "soundontick", &Panel::soundontick, "soundofftick", &Panel::soundofftick, "vibrationontick",
      &Panel::vibrationontick, "vibrationoftick", &Panel::vibrationoftick, "uibtnstick",
      &Panel::uibtnstick, "steeringtick", &Panel::steeringtick, "settingpanel",
      &Panel::settingpanel);
}
