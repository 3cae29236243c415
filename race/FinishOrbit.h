// The camera that circles the finish after a win: while active it turns about
// the vertical through its target at its present distance and height, always
// looking at a point just above the target.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class FinishOrbit : public plat::Behaviour {
 public:
  plat::Ref<plat::GameObject> target;
  float degreesPerSecond = 20.0f;
  float lookHeightM = 1.0f;

 protected:
  void update() override;
};
