// Meshes built in code: triangle lists with normals and texture coordinates.
// After editing vertices or indices call markChanged(), so the GPU copy and
// the cached bounds follow.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace plat {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  // Multiplies the material's colour: light baked into a model, say.
  std::uint32_t color = kWhiteRgba8;

  static constexpr std::uint32_t kWhiteRgba8 = 0xffffffffu;  // red in the low byte
};

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 center() const { return (min + max) * 0.5f; }
  float radius() const;
};

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  // Set by terrain(): the vertices are a row-major grid of this many columns
  // and rows, which lets the drawing cut it into pieces. 0 for other meshes.
  int gridColumns = 0;
  int gridRows = 0;

  std::uint64_t version() const { return version_; }
  void markChanged() { ++version_; }
  // False for a mesh made only to be drawn (a level's ground): its vertices
  // and indices go once the GPU has its copy; bounds() keeps its answer.
  bool keepVertices = true;
  void dropVertices();
  // Cached until the next markChanged().
  Bounds bounds() const;
  // Adds another mesh's triangles, moved by `transform`.
  void append(const Mesh& other, const glm::mat4& transform);

  // Shapes are centred on the origin; round ones have their axis along +y.
  static std::shared_ptr<Mesh> box(Vec3 size);
  static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> cone(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> sphere(float radius, int segments = 24, int rings = 16);
  // Flat in x/z, facing +y; uvRepeat tiles the texture across it.
  static std::shared_ptr<Mesh> plane(Vec2 size, float uvRepeat = 1.0f);
  // Ground from heights on a grid (rows × columns, row-major): columns along
  // +x and rows along +z, cellSizeM apart, sample (0, 0) at the origin, as the
  // physics height grids lie. The texture repeats every uvTileM metres.
  static std::shared_ptr<Mesh> terrain(int columns, int rows, float cellSizeM,
                                       std::span<const float> heightsM, float uvTileM = 4.0f);
  // The same grid without its triangle list, for ground made only to be
  // drawn: the drawing cuts it into pieces that bring triangles of their own.
  static std::shared_ptr<Mesh> terrainGrid(int columns, int rows, float cellSizeM,
                                           std::span<const float> heightsM, float uvTileM = 4.0f);

 private:
  std::uint64_t version_ = 1;
  mutable std::uint64_t boundsVersion_ = 0;
  mutable Bounds bounds_;
};

}  // namespace plat
