/*
 * Stores what buttons, wheel and devices last reported, and input() merges it on demand without
 * changing it. A wheel drag runs from beginWheelDrag through dragWheel to endWheelDrag, and
 * advance() turns the wheel back outside a drag. The mode picks one on-screen steering source;
 * keys and pad count in both.
 */
#include "platform/vehicle/driving_controls.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

float pointerAngleDeg(Vec2 pointerPx, Vec2 centrePx) {
  const Vec2 d = pointerPx - centrePx;
  return glm::degrees(std::atan2(d.y, d.x));
}

// The shorter way round, so a drag across ±180° does not spin the wheel.
float wrapDeg(float deg) {
  // From 170° to -170° the raw change of -340° becomes 20°.
  return deg - 360.0f * std::round(deg / 360.0f);
}

float axis(bool negative, bool positive) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

DrivingControls& DrivingControls::of(Runtime& runtime) {
  return runtime.services().ensure<DrivingControls>();
}

void DrivingControls::setButtonHeld(TouchButton button, bool held) {
  // The enum value is the index, so held_ needs a slot for each TouchButton.
  held_[static_cast<int>(button)] = held;
}

bool DrivingControls::buttonHeld(TouchButton button) const {
  return held_[static_cast<int>(button)];
}

void DrivingControls::beginWheelDrag(Vec2 pointerPx, Vec2 wheelCentrePx) {
  wheelHeld_ = true;
  wheelCentrePx_ = wheelCentrePx;
  // Stores just the starting angle, so gripping the wheel does not make it jump.
  lastPointerDeg_ = pointerAngleDeg(pointerPx, wheelCentrePx);
}

void DrivingControls::dragWheel(Vec2 pointerPx) {
  if (!wheelHeld_) return;
  const float angle = pointerAngleDeg(pointerPx, wheelCentrePx_);
  const float limit = wheelSettings.maxAngleDeg;
  wheelAngleDeg_ = std::clamp(wheelAngleDeg_ + wrapDeg(angle - lastPointerDeg_), -limit, limit);
  // Follows the pointer even at the limit, so turning back moves the wheel at once.
  lastPointerDeg_ = angle;
}

void DrivingControls::endWheelDrag() {
  wheelHeld_ = false;
}

void DrivingControls::advance(float seconds) {
  if (wheelHeld_) return;
  const float step = wheelSettings.returnSpeedDegPerS * std::max(seconds, 0.0f);
  // Never passes centre: with a step of 9°, 5° goes to 0 and -20° to -11°.
  wheelAngleDeg_ -= std::clamp(wheelAngleDeg_, -step, step);
}

DrivingInput DrivingControls::input() const {
  const float onScreenSteer =
      mode_ == ControlMode::touchButtons
          ? axis(buttonHeld(TouchButton::left), buttonHeld(TouchButton::right))
          : wheelAngleDeg_ / std::max(wheelSettings.maxAngleDeg, 1.0f);
  const float keySteer = axis(devices.steerLeftKey, devices.steerRightKey);
  DrivingInput in;
  // Steering adds up, so opposite commands cancel, while each pedal takes its strongest source.
  in.steer = std::clamp(onScreenSteer + keySteer + devices.padSteer, -1.0f, 1.0f);
  in.throttle = std::clamp(std::max({buttonHeld(TouchButton::gas) ? 1.0f : 0.0f,
                                     devices.throttleKey ? 1.0f : 0.0f, devices.padThrottle}),
                           0.0f, 1.0f);
  in.brake = std::clamp(std::max({buttonHeld(TouchButton::brake) ? 1.0f : 0.0f,
                                  devices.brakeKey ? 1.0f : 0.0f, devices.padBrake}),
                        0.0f, 1.0f);
  in.handbrake = devices.handbrakeKey || devices.padHandbrake;
  return in;
}

void DrivingControls::reset() {
  std::fill(std::begin(held_), std::end(held_), false);
  wheelHeld_ = false;
  wheelAngleDeg_ = 0.0f;
  devices = DeviceInput{};
}

}  // namespace plat
