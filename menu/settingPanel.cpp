#include "menu/settingPanel.h"

void settingPanel::showControlSet(plat::ControlMode mode) {
  const bool wheel = mode == plat::ControlMode::steeringWheel;
  if (steering) steering->setActive(wheel);
  if (uibtns) uibtns->setActive(!wheel);
}

void settingPanel::registerOperations() {
  registerOperationsAs<settingPanel>();
  plat::FieldRefs::addObjects<settingPanel>("uibtns", &settingPanel::uibtns, "steering",
                                            &settingPanel::steering);
}
