/*
 * Picks the camera to draw with and converts points between world, viewport and window. World
 * points go through the view and projection matrices to the viewport, then through the window size
 * to pixels; both matrices are computed afresh on each call.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/render/screen.h"

namespace plat {

Camera* Camera::main() {
  if (!Runtime::hasCurrent()) return nullptr;
  Camera* best = nullptr;
  // The strict comparison means that, at equal depth, the camera met first is kept.
  for (GameObject* object : Runtime::current().allObjects())
    for (Camera* camera : object->getBehaviours<Camera>())
      if (camera->isActiveAndEnabled() && (!best || camera->depth > best->depth)) best = camera;
  return best;
}

// Only y is flipped: in an 800 by 600 window, (200, 150) becomes (0.25, 0.75).
Vec3 Camera::screenToViewportPoint(Vec3 windowPx) const {
  const Vec2 size = Screen::sizePx();
  return {windowPx.x / size.x, 1.0f - windowPx.y / size.y, windowPx.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
  const Vec2 size = Screen::sizePx();
  return {viewport.x * size.x, (1.0f - viewport.y) * size.y, viewport.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 pointWS) const {
  const Vec4 view = viewMatrix() * Vec4(pointWS, 1.0f);
  const Vec4 clip = projectionMatrix() * view;
  // The perspective w is the distance in front, so behind the camera it is negative and x and y
  // come out mirrored. Check z before using them.
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {0.5f * ndc.x + 0.5f, 0.5f * ndc.y + 0.5f, -view.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 pointWS) const {
  return viewportToScreenPoint(worldToViewportPoint(pointWS));
}

// A point 5 units ahead of the eye ends at view z = -5, which worldToViewportPoint negates back to
// 5.
glm::mat4 viewMatrixFrom(Vec3 positionWS, Quat rotationWS) {
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), positionWS) * glm::mat4_cast(rotationWS);
  // The game's axes are left-handed (+z forward); GL's view space looks along -z.
  return glm::scale(glm::mat4(1.0f), Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::viewMatrix() const {
  return viewMatrixFrom(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfViewDegrees), Screen::aspect(), nearClipM, farClipM);
}

}  // namespace plat
