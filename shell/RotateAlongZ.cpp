/*
 * Turns by speed times the scaled frame time: 90 over 0.5 seconds gives 45 degrees.
 */
#include "shell/RotateAlongZ.h"

#include "platform/core/runtime.h"

void RotateAlongZ::update() {
  const auto degrees = static_cast<float>(speed * plat::Time::deltaTime());
  transform().rotate(plat::kForward, degrees, plat::Space::self);
}
