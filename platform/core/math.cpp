/*
 * Turns three axis angles into one quaternion; the product's rightmost factor, about forward, acts
 * first.
 */
#include "platform/core/math.h"

namespace plat {

Quat eulerDegrees(float xDeg, float yDeg, float zDeg) {
  const Quat qx = glm::angleAxis(glm::radians(xDeg), kRight);
  const Quat qy = glm::angleAxis(glm::radians(yDeg), kUp);
  const Quat qz = glm::angleAxis(glm::radians(zDeg), kForward);
  return qy * qx * qz;
}

}  // namespace plat
