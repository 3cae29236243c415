/*
 * Rotates the camera's offset from its target about the vertical each frame, then aims it again.
 */
#include "race/FinishOrbit.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"

void FinishOrbit::update() {
  if (!target) return;
  const plat::Vec3 centre = target->transform().position();
  plat::Transform& camera = transform();
  // At 20 degrees per second, a 0.05 s frame turns 1 degree.
  const float turn = degreesPerSecond * static_cast<float>(plat::Time::deltaTime());
  const plat::Vec3 offset =
      glm::angleAxis(glm::radians(turn), plat::kUp) * (camera.position() - centre);
  camera.setPosition(centre + offset);
  camera.lookAt(centre + plat::Vec3{0.0f, lookHeightM, 0.0f});
}
