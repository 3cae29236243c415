// Normals packed as the GPU reads GL_INT_2_10_10_10_REV back: signed 10-bit
// x, y, z from the low bits up, each within one step of the float.
#include "platform/render/packed_vertex.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

float unpacked(std::uint32_t bits, int component) {
  auto v = static_cast<std::int32_t>((bits >> (10 * component)) & 0x3ffu);
  if (v >= 512) v -= 1024;
  return std::max(static_cast<float>(v) / 511.0f, -1.0f);
}

TEST(PackedVertexTest, NormalsComeBackWithinOneStep) {
  for (const plat::Vec3 n : {plat::Vec3{1, 0, 0}, plat::Vec3{0, -1, 0}, plat::Vec3{0, 0, 1},
                             plat::Vec3{-0.6f, 0.8f, 0}, plat::Vec3{0.267f, -0.535f, -0.802f}}) {
    SCOPED_TRACE(testing::Message() << n.x << " " << n.y << " " << n.z);
    const std::uint32_t bits = plat::packNormal(n);
    EXPECT_EQ(bits >> 30, 0u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(unpacked(bits, i), n[i], 1.0f / 511.0f);
  }
}

}  // namespace
