// Vector and rotation types shared by every platform module and the game.
// Axes follow the game's convention: +x right, +y up, +z forward.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plat {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat identityRotation() {
  return Quat{1.0f, 0.0f, 0.0f, 0.0f};
}

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat eulerDegrees(float xDeg, float yDeg, float zDeg);

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace plat
