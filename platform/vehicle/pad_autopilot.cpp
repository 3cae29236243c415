/*
 * Writes pedal and steering commands into the pad fields of the runtime's driving controls, and an
 * empty command when switched off or disabled while on, so no pedal stays pressed.
 */
#include "platform/vehicle/pad_autopilot.h"

#include "platform/core/log.h"
#include "platform/vehicle/driving_controls.h"

namespace plat {

void PadAutopilot::setAutopilot(bool on) {
  on_ = on;
  stuckFor_ = reversingFor_ = 0.0;
  Log::info(on ? "autopilot on" : "autopilot off");
  if (!on) apply({});
}

void PadAutopilot::onDisable() {
  if (on_) apply({});
}

void PadAutopilot::apply(const PadCommand& command) {
  DeviceInput& devices = DrivingControls::of(gameObject().runtime()).devices;
  devices.padThrottle = command.throttle;
  devices.padBrake = command.brake;
  devices.padSteer = command.steer;
}

}  // namespace plat
