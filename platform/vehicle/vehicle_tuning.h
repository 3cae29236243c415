// Tunables of a drivable vehicle and the input it is driven by.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"

namespace plat {

// One driving command, from the on-screen controls, keys, a gamepad or the
// computer driver. Brake while stopped or rolling back reverses.
struct DrivingInput {
  float throttle = 0.0f;  // 0..1
  float brake = 0.0f;     // 0..1
  float steer = 0.0f;     // -1 full left .. 1 full right
  bool handbrake = false;
};

// Share of the engine force available at a share of the maximum speed.
struct EngineCurvePoint {
  float speedFraction = 0.0f;
  float forceFraction = 1.0f;
};

struct VehicleTuning {
  float maxEngineForceN = 7000.0f;  // shared by the driven wheels
  std::vector<EngineCurvePoint> engineCurve{{0.0f, 1.0f}, {0.6f, 0.8f}, {1.0f, 0.45f}};
  float reverseForceFraction = 0.6f;
  float maxSpeedKmh = 110.0f;
  float reverseMaxSpeedKmh = 25.0f;
  // Width of the band below the maximum speed over which drive fades out,
  // and above it over which the brakes hold the vehicle back.
  float speedGovernorBandKmh = 2.0f;
  float speedGovernorBrakeN = 1800.0f;  // per wheel, at the top of the band
  float brakeForceN = 5000.0f;          // per wheel
  float handbrakeForceN = 7000.0f;      // per rear wheel
  // Below walking pace with no pedal the vehicle is held as a parked one is,
  // by up to this force along its axis: a push, or a slope steeper than about
  // 12 to 17 degrees (by the vehicle's mass), still moves it.
  float parkedBelowKmh = 5.0f;
  float parkedHoldN = 3600.0f;
  float maxSteerDeg = 32.0f;
  float highSpeedSteerFraction = 0.45f;  // of maxSteerDeg, at the maximum speed
  float steerSpeedDegPerS = 160.0f;
  bool frontWheelDrive = true;
  bool rearWheelDrive = true;
  float suspensionStiffness = 24.0f;  // per unit of chassis mass
  float suspensionCompressionDamping = 2.3f;
  float suspensionRelaxationDamping = 3.4f;
  float suspensionRestLengthM = 0.35f;
  float maxSuspensionTravelCm = 30.0f;
  float maxSuspensionForceN = 80000.0f;
  float frictionSlip = 2.2f;
  float rollInfluence = 0.15f;
  Vec3 centerOfMassOS{0.0f, -0.35f, 0.0f};
};

// Where the wheels sit, in the vehicle object's own axes.
struct WheelLayout {
  // Front left, front right, rear left, rear right: the top of each
  // suspension, from which the wheel ray is cast down.
  std::array<Vec3, 4> hardPointsOS{};
  float wheelRadiusM = 0.4f;
};

}  // namespace plat
