/*
 * Eases a stored yaw toward the target's heading, then eases the position toward the spot which
 * that yaw gives. The first late step with a target snaps instead, since there is no earlier pose
 * to ease from. Rotation is set straight from the eased yaw, so it is smoothed once.
 */
#include "platform/vehicle/chase_camera.h"

#include <cmath>

#include "platform/core/runtime.h"

namespace plat {
namespace {

float headingRad(const Transform& t) {
  const Vec3 f = t.forward();
  return std::atan2(f.x, f.z);
}

float wrapRad(float rad) {
  constexpr float kTwoPi = 6.28318530718f;
  // Takes the short way round: from 3.0 to -3.0 the raw gap of -6.0 becomes about 0.28.
  return rad - kTwoPi * std::round(rad / kTwoPi);
}

// Share of the remaining gap closed in `seconds`, the same whatever the frame rate.
float approach(float sharpness, float seconds) {
  // Sharpness 6 over 1/60 s closes about 9.5% of the gap.
  return 1.0f - std::exp(-sharpness * seconds);
}

}  // namespace

Vec3 ChaseCamera::desiredPosition(float yawRad) const {
  const Quat heading = glm::angleAxis(yawRad, kUp);
  return target->transform().position() +
         heading * Vec3(offset.x, offset.y, -(distanceM + offset.z));
}

Quat ChaseCamera::viewRotation(float yawRad) const {
  return glm::angleAxis(yawRad, kUp) * glm::angleAxis(glm::radians(pitchDeg), kRight);
}

void ChaseCamera::snap() {
  if (!target) return;
  yawRad_ = headingRad(target->transform());
  transform().setPositionAndRotation(desiredPosition(yawRad_), viewRotation(yawRad_));
  placed_ = true;
}

void ChaseCamera::lateUpdate() {
  if (!target) return;
  if (!placed_) {
    snap();
    return;
  }
  const auto seconds = static_cast<float>(Time::deltaTime());
  yawRad_ = wrapRad(yawRad_ + wrapRad(headingRad(target->transform()) - yawRad_) *
                                  approach(turnSharpness, seconds));
  const Vec3 position = glm::mix(transform().position(), desiredPosition(yawRad_),
                                 approach(followSharpness, seconds));
  transform().setPositionAndRotation(position, viewRotation(yawRad_));
}

}  // namespace plat
