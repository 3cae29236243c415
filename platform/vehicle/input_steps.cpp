/*
 * Rounds each analogue input to a whole number of steps and turns steps back into fractions.
 */
#include "platform/vehicle/input_steps.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

int stepsOf(float value, float low) {
  // A clamp would let NaN through, and rounding it gives no defined integer.
  if (std::isnan(value)) return 0;
  // 0.3 * 1024 = 307.2 becomes 307, which reads back as about 0.2998.
  return static_cast<int>(std::lround(std::clamp(value, low, 1.0f) * kInputSteps));
}

float valueOf(int steps) {
  return static_cast<float>(steps) / static_cast<float>(kInputSteps);
}

}  // namespace

InputInSteps toSteps(const DrivingInput& input) {
  return {.throttle = stepsOf(input.throttle, 0.0f),
          .brake = stepsOf(input.brake, 0.0f),
          .steer = stepsOf(input.steer, -1.0f),
          .handbrake = input.handbrake};
}

DrivingInput fromSteps(const InputInSteps& steps) {
  return {.throttle = valueOf(steps.throttle),
          .brake = valueOf(steps.brake),
          .steer = valueOf(steps.steer),
          .handbrake = steps.handbrake};
}

}  // namespace plat
