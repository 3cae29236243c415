// Small helpers shared by the physics sources (internal).
#pragma once

#include <cstdint>

#include "platform/core/game_object.h"

namespace plat {

// What a Bullet object's user pointer holds, told by its user index.
enum HandleKind : int { kBodyHandle = 1, kColliderHandle = 2 };

// Changes whenever code moves the object or one of its ancestors; the
// simulation's own moves leave it as it is.
inline std::uint64_t poseVersion(const GameObject& object) {
  std::uint64_t version = 0;
  for (const GameObject* o = &object; o; o = o->parent()) version += o->transform().teleportCount();
  return version;
}

std::uint64_t nextPhysicsSerial();

}  // namespace plat
