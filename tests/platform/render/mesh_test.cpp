// Built meshes: outward faces wind one way (drawing culls the other side),
// normals point outward, and terrain follows its heights.
#include "platform/render/mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace {

using plat::Mesh;
using plat::Vec3;

// Compares each face's cross product with the direction from the centre of the bounds to the
// face's middle. That is a fair test only for convex shapes; a hollow or bent one could fail with
// correct winding.
void expectOutwardWinding(const Mesh& mesh, const char* name) {
  const Vec3 centre = mesh.bounds().center();
  int inward = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position;
    const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    const Vec3 faceNormal = glm::cross(b - a, c - a);
    // Such a triangle has no area and so no direction to test.
    if (glm::length(faceNormal) < 1e-9f) continue;  // a sphere's pole
    const Vec3 outward = (a + b + c) / 3.0f - centre;
    if (glm::dot(faceNormal, outward) <= 0.0f) ++inward;
    // A normal pointing inward counts as well, so one bad triangle can add two.
    if (glm::dot(mesh.vertices[mesh.indices[i]].normal, outward) < 0.0f) ++inward;
  }
  EXPECT_EQ(inward, 0) << name;
}

TEST(MeshTest, ClosedShapesWindOutwardWithOutwardNormals) {
  expectOutwardWinding(*Mesh::box({2.0f, 1.0f, 3.0f}), "box");
  expectOutwardWinding(*Mesh::cylinder(0.5f, 2.0f, 12), "cylinder");
  expectOutwardWinding(*Mesh::cone(0.5f, 2.0f, 12), "cone");
  expectOutwardWinding(*Mesh::sphere(1.0f, 12, 8), "sphere");
}

TEST(MeshTest, TerrainFollowsItsHeightsAndFacesUp) {
  const std::vector<float> heights{0, 1, 2, 0, 1, 2, 0, 1, 2};
  const auto mesh = Mesh::terrain(3, 3, 2.0f, heights);
  ASSERT_EQ(mesh->vertices.size(), 9u);
  // Vertex 5 is row 1, column 2: x = 2 * 2, z = 1 * 2, and its height is 2.
  EXPECT_EQ(mesh->vertices[5].position, (Vec3{4.0f, 2.0f, 2.0f}));
  // Three by three points make four cells, each of two triangles with three indices.
  EXPECT_EQ(mesh->indices.size(), 4u * 6u);
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const Vec3 a = mesh->vertices[mesh->indices[i]].position;
    const Vec3 b = mesh->vertices[mesh->indices[i + 1]].position;
    const Vec3 c = mesh->vertices[mesh->indices[i + 2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
  }
  EXPECT_LT(mesh->vertices[4].normal.x, 0.0f) << "rising towards +x tilts the normal back";
}

TEST(MeshTest, BoundsFollowEditsOnceMarkedChanged) {
  auto mesh = Mesh::box({2.0f, 2.0f, 2.0f});
  // Asking for the bounds before the edit matters: bounds remembered from here must not be
  // returned after it.
  EXPECT_FLOAT_EQ(mesh->bounds().max.x, 1.0f);
  const auto before = mesh->version();
  mesh->append(*Mesh::box({1.0f, 1.0f, 1.0f}), glm::translate(glm::mat4(1.0f), Vec3{5.0f, 0, 0}));
  EXPECT_NE(mesh->version(), before);
  // The added box is 1 m wide and centred on x = 5, so it ends at 5.5.
  EXPECT_FLOAT_EQ(mesh->bounds().max.x, 5.5f);
}

TEST(MeshTest, AppendedTrianglesKeepTheirVertexColours) {
  auto shaded = Mesh::box({1.0f, 1.0f, 1.0f});
  for (plat::Vertex& v : shaded->vertices) v.color = 0xff336699u;  // light baked into a model
  plat::Mesh merged;
  merged.append(*shaded, glm::translate(glm::mat4(1.0f), Vec3{0, 2, 0}));
  // Also keeps the loop below from passing on an empty mesh.
  ASSERT_EQ(merged.vertices.size(), shaded->vertices.size());
  for (const plat::Vertex& v : merged.vertices) EXPECT_EQ(v.color, 0xff336699u);
}

}  // namespace
