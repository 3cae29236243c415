// Relays a pedal of the driving controls to the pedal buttons' behaviour, as
// pointer-down and pointer-up on the on-screen pedal would: pressing the gas
// (or the brake) calls carsdrag.ondown with this trigger's direction,
// letting go calls carsdrag.onup. Keys and a gamepad press the pedals too.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class carsdrag;

class PedalTrigger : public plat::Behaviour {
 public:
  enum class Pedal { gas, brake };
  Pedal pedal = Pedal::gas;
  int direction = 1;
  plat::Ref<carsdrag> target;

  bool held() const { return held_; }

 protected:
  void update() override;
  void onDisable() override;

 private:
  bool held_ = false;
};
