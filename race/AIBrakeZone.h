// Before a sharp corner: the opponent slows through its rigid-body drag while
// inside and rolls freely again once out. The player's vehicle is untouched.
#pragma once

#include "platform/core/behaviour.h"

class AIBrakeZone : public plat::Behaviour {
 public:
  float targetSpeed = 10.0f;  // not read by the game

 protected:
  void onTriggerEnter(plat::GameObject& other) override;
  void onTriggerExit(plat::GameObject& other) override;

 private:
  float maxSpeed = 0.0f;
};
