// The computer driver: steers its vehicle toward the next of an ordered list
// of waypoints, slows for corners ahead and for sharp heading errors, and
// either laps a closed loop or stops at the end of an open route. Enabling
// and disabling the behaviour is its on/off switch; off leaves the vehicle
// without input, so it rolls.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace plat {

class VehicleController;

struct ComputerDriverSettings {
  float targetSpeedKmh = 60.0f;
  float cornerSpeedKmh = 22.0f;  // for a right-angle turn; sharper turns are slower still
  float waypointRadiusM = 6.0f;  // close enough to count a waypoint as reached
  float cornerLookaheadM = 25.0f;
  bool closedLoop = true;
};

class ComputerDriver : public Behaviour {
 public:
  explicit ComputerDriver(ComputerDriverSettings settings = {});

  ComputerDriverSettings settings;
  void setWaypoints(std::vector<Vec3> waypointsWS);
  // The children of `route`, in child order.
  void setWaypoints(const GameObject& route);
  const std::vector<Vec3>& waypoints() const { return waypoints_; }

  int nextWaypoint() const { return next_; }
  int lapsCompleted() const { return laps_; }
  // An open route has been driven to its end.
  bool finished() const { return finished_; }

 protected:
  void awake() override;
  void onDisable() override;
  void fixedUpdate() override;

 private:
  float desiredSpeedKmh(Vec3 positionWS, float headingErrorRad) const;
  void advanceWaypoint();

  std::vector<Vec3> waypoints_;
  int next_ = 0;
  int laps_ = 0;
  bool finished_ = false;
  VehicleController* controller_ = nullptr;
};

}  // namespace plat
