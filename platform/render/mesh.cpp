/*
 * Builds triangle meshes from simple shapes and height grids, joins them and answers for their
 * bounds. The quad, disc and wall helpers number their triangles from the vertex count they find,
 * so a shape can call them one after another on the same mesh. The shapes' triangles run
 * counter-clockwise seen from the side their normals face. Bounds are cached against the version
 * number, so an edit that skips markChanged() leaves the old answer in place.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace plat {

namespace {

using Index = std::uint32_t;

// Read it before adding vertices: the result is the index the next one will get.
Index nextIndex(const Mesh& mesh) {
  return static_cast<Index>(mesh.vertices.size());
}

// The edges must satisfy edgeU × edgeV along `normal`, or the winding disagrees with the shading:
// +x and +y go with +z.
void addQuad(Mesh& mesh, Vec3 corner, Vec3 edgeU, Vec3 edgeV, Vec3 normal) {
  const Index base = nextIndex(mesh);
  mesh.vertices.push_back({corner, normal, {0.0f, 0.0f}});
  mesh.vertices.push_back({corner + edgeU, normal, {1.0f, 0.0f}});
  mesh.vertices.push_back({corner + edgeU + edgeV, normal, {1.0f, 1.0f}});
  mesh.vertices.push_back({corner + edgeV, normal, {0.0f, 1.0f}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A disc of `segments` triangles at height y, facing up or down.
void addDisc(Mesh& mesh, float radius, float y, int segments, bool up) {
  const Index centre = nextIndex(mesh);
  const Vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
  mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
  // One rim vertex more than there are segments: the last lies on the first, so a + 1 below needs
  // no wrapping.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 c{std::cos(a), std::sin(a)};
    mesh.vertices.push_back({{radius * c.x, y, radius * c.y}, normal, 0.5f + 0.5f * c});
  }
  for (int i = 0; i < segments; ++i) {
    const Index a = centre + 1 + static_cast<Index>(i);
    // A growing angle turns from +x towards +z, which is clockwise seen from above, so the upper
    // face swaps its last two corners.
    if (up)
      mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
    else
      mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
  }
}

// Side wall from radius r0 at y0 to radius r1 at y1.
void addWall(Mesh& mesh, float r0, float y0, float r1, float y1, int segments) {
  const Index base = nextIndex(mesh);
  // The normal's upward part, at right angles to the wall: radius 1 to 0 over 2 m gives 0.5, a
  // cylinder gives 0. y0 and y1 must differ.
  const float slope = (r0 - r1) / (y1 - y0);
  // The seam's vertices are doubled because they need both u = 0 and u = 1; sharing them would
  // squeeze the whole texture backwards into the last segment.
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = glm::two_pi<float>() * u;
    const Vec3 n = glm::normalize(Vec3{std::cos(a), slope, std::sin(a)});
    mesh.vertices.push_back({{r0 * std::cos(a), y0, r0 * std::sin(a)}, n, {u, 0.0f}});
    mesh.vertices.push_back({{r1 * std::cos(a), y1, r1 * std::sin(a)}, n, {u, 1.0f}});
  }
  for (int i = 0; i < segments; ++i) {
    const Index a = base + 2 * static_cast<Index>(i);
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace

float Bounds::radius() const {
  return glm::length(max - min) * 0.5f;
}

// Takes the bounds while the vertices still exist, and leaves the version alone so that the cached
// answer stays valid. Swapping with empty vectors gives the memory back, which clear() would not.
void Mesh::dropVertices() {
  bounds();
  std::vector<Vertex>().swap(vertices);
  std::vector<std::uint32_t>().swap(indices);
}

Bounds Mesh::bounds() const {
  if (boundsVersion_ == version_) return bounds_;
  Bounds b;
  // Starts from a real vertex, so a mesh spanning x = 5 to 7 doesn't stretch to the origin. An
  // empty mesh gets a zero box there.
  if (!vertices.empty()) b = {vertices.front().position, vertices.front().position};
  for (const auto& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  bounds_ = b;
  boundsVersion_ = version_;
  return b;
}

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
  const Index base = nextIndex(*this);
  // The inverse transpose keeps normals at right angles to their surfaces under uneven scaling;
  // the transform's 3×3 part must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const auto& v : other.vertices)
    vertices.push_back({Vec3(transform * Vec4(v.position, 1.0f)),
                        glm::normalize(normalMatrix * v.normal), v.uv, v.color});
  // Shifts past the vertices already here: with 4 of them, the other mesh's index 2 becomes 6.
  for (Index i : other.indices) indices.push_back(base + i);
  // The joined vertices no longer form one row-major grid, so drawing must not cut them up as one.
  gridColumns = gridRows = 0;
  markChanged();
}

std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
  auto mesh = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  const Vec3 x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
  addQuad(*mesh, {-h.x, -h.y, h.z}, x, y, {0, 0, 1});
  addQuad(*mesh, {h.x, -h.y, -h.z}, -x, y, {0, 0, -1});
  addQuad(*mesh, {h.x, -h.y, h.z}, -z, y, {1, 0, 0});
  addQuad(*mesh, {-h.x, -h.y, -h.z}, z, y, {-1, 0, 0});
  addQuad(*mesh, {-h.x, h.y, h.z}, x, -z, {0, 1, 0});
  addQuad(*mesh, {-h.x, -h.y, -h.z}, x, z, {0, -1, 0});
  return mesh;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  auto mesh = std::make_shared<Mesh>();
  addWall(*mesh, radius, -height * 0.5f, radius, height * 0.5f, segments);
  addDisc(*mesh, radius, height * 0.5f, segments, true);
  addDisc(*mesh, radius, -height * 0.5f, segments, false);
  return mesh;
}

// The wall narrows to radius 0, with a separate tip vertex per step so that each keeps its own
// side's normal.
std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments) {
  auto mesh = std::make_shared<Mesh>();
  addWall(*mesh, radius, -height * 0.5f, 0.0f, height * 0.5f, segments);
  addDisc(*mesh, radius, -height * 0.5f, segments, false);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  auto mesh = std::make_shared<Mesh>();
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = glm::pi<float>() * v;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = glm::two_pi<float>() * u;
      const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
      mesh->vertices.push_back({n * radius, n, {u, v}});
    }
  }
  // Rings run from the top pole down, each with its seam vertex doubled, so b is the vertex right
  // below a. With 24 segments and 16 rings that makes 425 vertices and 720 triangles.
  const auto stride = static_cast<Index>(segments + 1);
  for (Index r = 0; r < static_cast<Index>(rings); ++r)
    for (Index s = 0; s < static_cast<Index>(segments); ++s) {
      const Index a = r * stride + s, b = a + stride;
      // At the poles one triangle of each quad has collapsed to a line.
      if (r > 0) mesh->indices.insert(mesh->indices.end(), {a, a + 1, b + 1});
      if (r + 1 < static_cast<Index>(rings))
        mesh->indices.insert(mesh->indices.end(), {a, b + 1, b});
    }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::plane(Vec2 size, float uvRepeat) {
  auto mesh = std::make_shared<Mesh>();
  addQuad(*mesh, {-size.x * 0.5f, 0.0f, size.y * 0.5f}, {size.x, 0, 0}, {0, 0, -size.y}, {0, 1, 0});
  for (auto& v : mesh->vertices) v.uv *= uvRepeat;
  return mesh;
}

std::shared_ptr<Mesh> Mesh::terrainGrid(int columns, int rows, float cellSizeM,
                                        std::span<const float> heightsM, float uvTileM) {
  assert(columns >= 2 && rows >= 2);
  assert(heightsM.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  auto height = [&](int c, int r) {
    // Border vertices have no neighbour on one side and use their own height there.
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    return heightsM[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(c)];
  };
  auto mesh = std::make_shared<Mesh>();
  mesh->gridColumns = columns;
  mesh->gridRows = rows;
  mesh->vertices.reserve(heightsM.size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Central differences give smooth shading across cells.
      const float dx = height(c + 1, r) - height(c - 1, r);
      const float dz = height(c, r + 1) - height(c, r - 1);
      // Neighbours 2 m apart in x with heights 0 and 2 give (-2, 2, 0) before normalizing: a 45°
      // slope, leaning away from the rise.
      const Vec3 n = glm::normalize(Vec3{-dx, 2.0f * cellSizeM, -dz});
      const Vec3 p{static_cast<float>(c) * cellSizeM, height(c, r),
                   static_cast<float>(r) * cellSizeM};
      mesh->vertices.push_back({p, n, Vec2{p.x, p.z} / uvTileM});
    }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::terrain(int columns, int rows, float cellSizeM,
                                    std::span<const float> heightsM, float uvTileM) {
  auto mesh = terrainGrid(columns, rows, cellSizeM, heightsM, uvTileM);
  const auto cols = static_cast<Index>(columns);
  mesh->indices.reserve(6 * static_cast<std::size_t>(columns - 1) *
                        static_cast<std::size_t>(rows - 1));
  for (Index r = 0; r + 1 < static_cast<Index>(rows); ++r)
    for (Index c = 0; c + 1 < cols; ++c) {
      // In a grid 4 columns wide, cell (1, 1) has a = 5 and b = 9, giving triangles 5, 9, 6 and 6,
      // 9, 10, both facing up.
      const Index a = r * cols + c, b = a + cols;
      mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return mesh;
}

}  // namespace plat
