// The settings panel of the driving scenes: the menu panel's choices, and the
// on-screen control set swapped to match the chosen controls.
#pragma once

#include "menu/mainmenusettingpanel.h"

class settingPanel : public mainmenusettingpanel {
 public:
  // Scene data.
  plat::Ref<plat::GameObject> uibtns;
  plat::Ref<plat::GameObject> steering;

  static void registerOperations();

 protected:
  void showControlSet(plat::ControlMode mode) override;
};
