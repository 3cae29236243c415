// The chase camera: moves its own object behind and above a target, turning
// with the target's heading and looking down by a pitch, smoothed, in the
// late step (after everything that moves the target). Scaled time: it holds
// still while the game is paused.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace plat {

class ChaseCamera : public Behaviour {
 public:
  Ref<GameObject> target;
  // Third-person offset in the target's heading frame: x right, y up, z
  // further back, added to the base distance behind the target.
  Vec3 offset{0.0f, 2.0f, 1.0f};
  float pitchDeg = 20.0f;  // downwards
  float distanceM = 6.0f;
  float followSharpness = 6.0f;  // per second; higher follows more tightly
  float turnSharpness = 4.0f;

  // Jumps to the resting place behind the target (at start and after a respawn).
  void snap();

 protected:
  void lateUpdate() override;

 private:
  Vec3 desiredPosition(float yawRad) const;
  Quat viewRotation(float yawRad) const;

  bool placed_ = false;
  float yawRad_ = 0.0f;
};

}  // namespace plat
