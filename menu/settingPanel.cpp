/*
 * Adds a hold on the game to the menu panel: opening saves the time scale and sound state, closing
 * restores them, and holding_ pairs the two.
 */
#include "menu/settingPanel.h"

#include "platform/core/runtime.h"

void settingPanel::showControlSet(plat::ControlMode mode) {
  const bool wheel = mode == plat::ControlMode::steeringWheel;
  if (steering) steering->setActive(wheel);
  if (uibtns) uibtns->setActive(!wheel);
}

void settingPanel::settingBtnFunc() {
  // A second opening must not save again, or the time scale kept would be the 0 set here.
  if (!holding_) {
    holding_ = true;
    heldTimeScale_ = plat::Time::timeScale();
    soundsWereOn_ = vehicleSounds && vehicleSounds->activeSelf();
    plat::Time::setTimeScale(0.0);
    setActive(vehicleSounds, false);
  }
  mainmenusettingpanel::settingBtnFunc();
}

void settingPanel::settingSaveBtnFunc() {
  mainmenusettingpanel::settingSaveBtnFunc();
  if (!holding_) return;
  holding_ = false;
  plat::Time::setTimeScale(heldTimeScale_);
  // Sounds that were already off before opening stay off.
  if (soundsWereOn_) setActive(vehicleSounds, true);
}

void settingPanel::registerOperations() {
  // The two button methods hide the base's and are not virtual, so they are reached by registering
  // this type.
  registerOperationsAs<settingPanel>();
  plat::FieldRefs::addObjects<settingPanel>("uibtns", &settingPanel::uibtns, "steering",
                                            &settingPanel::steering, "vehicleSounds",
                                            &settingPanel::vehicleSounds);
}
