// The settings panel of the driving scenes: the menu panel's choices, and the
// on-screen control set swapped to match the chosen controls. Opened over
// play, it holds the game as the pause does (time scale 0, the vehicles
// silent) and OK gives back what it found, so opened from the pause it stays paused.
#pragma once

#include "menu/mainmenusettingpanel.h"

class settingPanel : public mainmenusettingpanel {
 public:
  // Scene data.
  plat::Ref<plat::GameObject> uibtns;
  plat::Ref<plat::GameObject> steering;
  // The vehicles' sound container.
  plat::Ref<plat::GameObject> vehicleSounds;

  void settingBtnFunc();
  void settingSaveBtnFunc();

  static void registerOperations();

 protected:
  void showControlSet(plat::ControlMode mode) override;

 private:
  bool holding_ = false;
  double heldTimeScale_ = 1.0;
  bool soundsWereOn_ = false;
};
