// Spins its object about its own z axis in scaled time.
#pragma once

#include "platform/core/behaviour.h"

class RotateAlongZ : public plat::Behaviour {
 public:
  float speed = 1.0f;  // degrees per second; negative turns the other way

 protected:
  void update() override;
};
