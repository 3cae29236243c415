#include "race/racecheckpoints.h"

#include <cmath>

#include "race/racinggamemanager.h"

void racecheckpoints::onTriggerEnter(plat::GameObject& other) {
  racinggamemanager* rm = racinggamemanager::instance.get();
  if (!other.compareTag("Player") || !rm || !rm->startPoint) return;
  // Pitch and roll are dropped: only the heading of the forward axis is kept.
  const plat::Vec3 forward = transform().rotation() * plat::kForward;
  const float yawDeg = glm::degrees(std::atan2(forward.x, forward.z));
  rm->startPoint->transform().setPositionAndRotation(transform().position(),
                                                     plat::eulerDegrees(0.0f, yawDeg, 0.0f));
  gameObject().setActive(false);
}
