// Player input in whole steps. Input from the controls is applied in steps of
// 1/kInputSteps, so a recorded run keeps every input exactly in a few bits and
// driving it again from the recording gives the same run.
#pragma once

#include "platform/vehicle/vehicle_tuning.h"

namespace plat {

constexpr int kInputSteps = 1024;

struct InputInSteps {
  int throttle = 0;  // 0..kInputSteps
  int brake = 0;
  int steer = 0;  // -kInputSteps..kInputSteps
  bool handbrake = false;

  bool operator==(const InputInSteps&) const = default;
};

// Out-of-range values are clamped first; NaN counts as 0.
InputInSteps toSteps(const DrivingInput& input);
DrivingInput fromSteps(const InputInSteps& steps);
inline DrivingInput quantized(const DrivingInput& input) {
  return fromSteps(toSteps(input));
}

}  // namespace plat
