// Drives the off-road player's vehicle along the level's route targets
// through the driving controls (the gamepad's axes), the pedals and the
// drive-mode toggle, as a player would: toward the current target, slower in
// sharp turns, four-wheel drive on steep climbs, backing out when stuck.
#pragma once

#include "platform/core/math.h"
#include "platform/vehicle/pad_autopilot.h"

namespace plat {
class RigidBody;
class Toggle;
}  // namespace plat

namespace plat {
class RigidBody;
}
class levelsGameManager;

struct RouteAutopilotSettings {
  float cruiseKmh = 42.0f;
  float cornerKmh = 16.0f;
  float fullSteerErrorDeg = 30.0f;
  float slowTurnErrorDeg = 40.0f;
  float climbPitchDeg = 9.0f;    // four-wheel drive above this climb...
  float climbSlowerKmh = 14.0f;  // ...once the vehicle is slower than this
  float flatPitchDeg = 4.0f;     // and back to two-wheel drive below this
  float fourWheelCruiseKmh = 22.0f;
  float stuckKmh = 2.0f;
  double stuckSeconds = 2.0;
  double reverseSeconds = 1.6;
  double pedalLiftSeconds = 0.1;  // a pedal held through a drive-mode change is pressed anew
};

class RouteAutopilot : public plat::PadAutopilot {
 public:
  RouteAutopilotSettings settings;

 protected:
  void fixedUpdate() override;

 private:
  using Command = PadCommand;
  Command drive(levelsGameManager& lg, plat::RigidBody& body, double step);
  void chooseDriveMode(levelsGameManager& lg, float pitchDeg, float speedKmh);
  void reportProgress(const levelsGameManager& lg);

  plat::BehaviourOf<plat::RigidBody> body_;
  plat::BehaviourOf<plat::Toggle> fourWheelToggle_;
  float reverseSteer_ = 0.0f;
  double liftFor_ = 0.0;
  double drivenSeconds_ = 0.0;
  int reportedCheckpoints_ = 0;
  bool reportedFinish_ = false;
};
