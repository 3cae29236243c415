// Drives the race player's vehicle along the active track's lane through the
// driving controls (the gamepad's axes), as a player would: toward the next
// lane point, slower before the turns ahead, backing out when stuck, braking
// once the race is decided. Behind a script's `autopilot on | off`.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/pad_autopilot.h"

struct RaceAutopilotSettings {
  float cruiseKmh = 80.0f;
  float cornerKmh = 34.0f;  // for a right-angle turn within the lookahead
  float lookaheadM = 45.0f;
  float reachedM = 7.0f;
  float fullSteerErrorDeg = 25.0f;
  float stuckKmh = 2.0f;
  double stuckSeconds = 2.0;
  double reverseSeconds = 1.5;
};

class RaceAutopilot : public plat::PadAutopilot {
 public:
  RaceAutopilotSettings settings;
  // Per track number, the points the vehicle drives through, in order.
  std::vector<std::vector<plat::Vec3>> lanes;

 protected:
  void fixedUpdate() override;

 private:
  using Command = PadCommand;
  Command drive(const std::vector<plat::Vec3>& lane, plat::Vec3 positionWS, plat::Vec3 forwardWS,
                float speedKmh, double step);
  float wantedKmh(const std::vector<plat::Vec3>& lane, plat::Vec3 positionWS) const;
  std::size_t next_ = 0;
};
