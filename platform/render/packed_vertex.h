// Vertices as the GPU copies of meshes hold them: the normal packed into
// 10 bits a component, a quarter less memory than three floats of it.
#pragma once

#include <cstdint>

#include "platform/render/mesh.h"

namespace plat {

struct PackedVertex {
  Vec3 position{0.0f};
  std::uint32_t normal =
      0;  // signed normalized x, y, z from the low bits up (GL_INT_2_10_10_10_REV)
  Vec2 uv{0.0f};
  std::uint32_t color = Vertex::kWhiteRgba8;
};

std::uint32_t packNormal(Vec3 normal);

inline PackedVertex packed(const Vertex& v) {
  return {v.position, packNormal(v.normal), v.uv, v.color};
}

}  // namespace plat
