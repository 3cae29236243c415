// The on-screen driving controls as a model: touch buttons (left, right,
// gas, brake) or a steering wheel turned by dragging the pointer, plus the
// same commands from keys and a gamepad. The window and UI layers call the
// setters; the player's vehicle reads input() at every fixed step. The
// controls, their mode included, belong to the runtime, so the mode survives
// scene loads.
#pragma once

#include "platform/core/math.h"
#include "platform/core/runtime.h"
#include "platform/vehicle/vehicle_tuning.h"

namespace plat {

enum class ControlMode { touchButtons = 0, steeringWheel = 1 };

enum class TouchButton { left, right, gas, brake };

// Filled by the window layer: arrows or WASD, space for the handbrake, and
// the first gamepad's axes and buttons.
struct DeviceInput {
  bool steerLeftKey = false;
  bool steerRightKey = false;
  bool throttleKey = false;
  bool brakeKey = false;
  bool handbrakeKey = false;
  float padSteer = 0.0f;     // -1..1
  float padThrottle = 0.0f;  // 0..1
  float padBrake = 0.0f;     // 0..1
  bool padHandbrake = false;
};

struct SteeringWheelSettings {
  float maxAngleDeg = 270.0f;
  float returnSpeedDegPerS = 540.0f;  // back to centre once let go
};

class DrivingControls {
 public:
  // The one set of controls the player drives with in runtime.
  static DrivingControls& of(Runtime& runtime);

  // The current runtime's.
  static ControlMode mode() { return of(Runtime::current()).mode_; }
  static void setMode(ControlMode mode) { of(Runtime::current()).mode_ = mode; }

  void setButtonHeld(TouchButton button, bool held);
  bool buttonHeld(TouchButton button) const;

  // Pointer positions in screen pixels (y down); the wheel turns by the angle
  // the pointer sweeps around its centre, clockwise for right.
  void beginWheelDrag(Vec2 pointerPx, Vec2 wheelCentrePx);
  void dragWheel(Vec2 pointerPx);
  void endWheelDrag();
  float wheelAngleDeg() const { return wheelAngleDeg_; }
  bool wheelHeld() const { return wheelHeld_; }

  DeviceInput devices;
  SteeringWheelSettings wheelSettings;

  // Once per frame: a released wheel turns back to centre.
  void advance(float seconds);
  // Everything held right now, combined; the mode picks which on-screen steering counts.
  DrivingInput input() const;
  // Releases everything (a scene change leaves no button held).
  void reset();

 private:
  ControlMode mode_ = ControlMode::touchButtons;
  bool held_[4] = {false, false, false, false};
  bool wheelHeld_ = false;
  Vec2 wheelCentrePx_{0.0f};
  float lastPointerDeg_ = 0.0f;
  float wheelAngleDeg_ = 0.0f;
};

}  // namespace plat
