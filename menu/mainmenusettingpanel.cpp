/*
 * Applies the stored choice of controls and sound, and moves the ticks to match. The buttons for
 * these write their number first and then go through applyControls or applySound, the same two
 * methods start uses, so a click and a later start give the same result.
 */
#include "menu/mainmenusettingpanel.h"

#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

void mainmenusettingpanel::start() {
  switch (plat::Prefs::getInt(ProgressKeys::btns)) {
    case 0:
      applyControls(plat::ControlMode::touchButtons);
      break;
    case 1:
      applyControls(plat::ControlMode::steeringWheel);
      break;
    default:
      break;
  }
  // 0 means sound on and 1 means off; any other number leaves volume and ticks as they are.
  switch (plat::Prefs::getInt(ProgressKeys::music)) {
    case 0:
      applySound(true);
      break;
    case 1:
      applySound(false);
      break;
    default:
      break;
  }
}

void mainmenusettingpanel::soundOnBtnFunc() {
  plat::Prefs::setInt(ProgressKeys::music, 0);
  applySound(true);
}

void mainmenusettingpanel::soundOffBtnFunc() {
  plat::Prefs::setInt(ProgressKeys::music, 1);
  applySound(false);
}

void mainmenusettingpanel::vibrtationOnFunc() {
  setActive(vibrationontick, true);
  setActive(vibrationoftick, false);
}

void mainmenusettingpanel::vibrtationOfFunc() {
  setActive(vibrationontick, false);
  setActive(vibrationoftick, true);
}

void mainmenusettingpanel::UIBtnsFunc() {
  plat::Prefs::setInt(ProgressKeys::btns, 0);
  applyControls(plat::ControlMode::touchButtons);
}

void mainmenusettingpanel::steeringBtnfunc() {
  plat::Prefs::setInt(ProgressKeys::btns, 1);
  applyControls(plat::ControlMode::steeringWheel);
}

void mainmenusettingpanel::settingBtnFunc() {
  setActive(settingpanel, true);
}

void mainmenusettingpanel::settingSaveBtnFunc() {
  setActive(settingpanel, false);
}

void mainmenusettingpanel::applyControls(plat::ControlMode mode) {
  plat::DrivingControls::setMode(mode);
  // Virtual, so a derived panel swaps its on-screen controls from here, also during start.
  showControlSet(mode);
  const bool wheel = mode == plat::ControlMode::steeringWheel;
  setActive(uibtnstick, !wheel);
  setActive(steeringtick, wheel);
}

void mainmenusettingpanel::applySound(bool on) {
  // The volume is set on the listener, not on single sources, so one call covers them together.
  plat::AudioListener::setVolume(on ? 1.0f : 0.0f);
  setActive(soundofftick, !on);
  setActive(soundontick, on);
}

void mainmenusettingpanel::registerOperations() {
  registerOperationsAs<mainmenusettingpanel>();
}
