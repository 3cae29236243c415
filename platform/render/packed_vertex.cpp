/*
 * Packs a unit normal into one 32-bit word for the GPU.
 */
#include "platform/render/packed_vertex.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Masking keeps a negative value's sign bits out of its neighbours: -1 becomes -511, stored as
// 0x201.
std::uint32_t tenBits(float v) {
  const auto n = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
  return static_cast<std::uint32_t>(n) & 0x3ffu;
}

}  // namespace

std::uint32_t packNormal(Vec3 normal) {
  return tenBits(normal.x) | tenBits(normal.y) << 10 | tenBits(normal.z) << 20;
}

}  // namespace plat
