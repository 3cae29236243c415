// Cameras: perspective projection, the sky colour behind everything, and the
// conversions between window pixels, viewport and world points.
// Window pixels have (0,0) at the top-left; viewport points run 0..1 across
// the screen with (0,0) at the bottom-left, as the game's data expects.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace plat {

// World to view space for an eye at positionWS turned by rotationWS.
glm::mat4 viewMatrixFrom(Vec3 positionWS, Quat rotationWS);

class Camera : public Behaviour {
 public:
  float fieldOfViewDegrees = 60.0f;  // vertical
  float nearClipM = 0.3f;
  float farClipM = 1000.0f;
  Color backgroundColor{0.53f, 0.74f, 0.92f, 1.0f};
  int depth = 0;  // of the active cameras, the one with the highest depth draws

  static Camera* main();

  // z passes through unchanged (a distance along the view direction).
  Vec3 screenToViewportPoint(Vec3 windowPx) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  // x, y in viewport space, z the distance in front of the camera (negative behind).
  Vec3 worldToViewportPoint(Vec3 pointWS) const;
  Vec3 worldToScreenPoint(Vec3 pointWS) const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
};

}  // namespace plat
