// Conversions between the game's math types and Bullet's (internal).
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace plat {

inline btVector3 toBullet(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(Quat q) {
  // Bullet's constructor takes w last, while toQuat passes it first. Mixing up the two orders
  // still compiles but gives a wrong rotation.
  return {q.x, q.y, q.z, q.w};
}
// The result carries rotation and position only, no scale.
inline btTransform toBullet(Vec3 position, Quat rotation) {
  return btTransform(toBullet(rotation), toBullet(position));
}
inline Vec3 toVec3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
  return Quat{q.w(), q.x(), q.y(), q.z()};
}

}  // namespace plat
