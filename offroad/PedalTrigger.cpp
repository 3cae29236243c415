#include "offroad/PedalTrigger.h"

#include "offroad/carsdrag.h"
#include "platform/vehicle/driving_controls.h"

namespace {

constexpr float kPressedAbove = 0.5f;

}  // namespace

void PedalTrigger::update() {
  const plat::DrivingInput input = plat::DrivingControls::of(gameObject().runtime()).input();
  const bool now = (pedal == Pedal::gas ? input.throttle : input.brake) > kPressedAbove;
  if (now == held_ || !target) return;
  held_ = now;
  held_ ? target->ondown(direction) : target->onup();
}

void PedalTrigger::onDisable() {
  // A scene change or the finish leaves no pedal pressed.
  held_ = false;
}
