// Copies of a model merged per patch of ground and material, made only when
// first drawn.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kit/model_batch.h"

namespace {

using namespace plat;
using namespace kit;

// One node with two parts in different materials. The unit box is centred on its node, 0.5 m up,
// so the model stands on y = 0 and reaches y = 1. The vertex colour is there to show that merging
// keeps it.
Model twoPartModel() {
  auto painted = Mesh::box({1.0f, 1.0f, 1.0f});
  for (Vertex& v : painted->vertices) v.color = 0xff0000ffu;
  auto trim = Mesh::box({0.2f, 0.2f, 0.2f});
  auto paint = Material::make({1, 1, 1, 1});
  paint->name = "paint";
  auto dark = Material::make({0.1f, 0.1f, 0.1f, 1});
  dark->name = "dark";
  Model model;
  model.nodes.push_back({.name = "Body",
                         .positionMS = {0.0f, 0.5f, 0.0f},
                         .parts = {{painted, paint}, {trim, dark}}});
  return model;
}

TEST(ModelBatchTest, CopiesMergePerPatchAndMaterialWhenFirstDrawn) {
  Runtime runtime;
  const Model model = twoPartModel();
  ModelBatch batch;
  batch.add(model, placedMatrix({2.0f, 0.0f, 3.0f}, identityRotation()));
  // The expected bounds come from here: x reaches 10 + 2 * 0.5 = 11 and y reaches 1 + 2 * (0.5 +
  // 0.5) = 3. The lowest x is the first copy's, 2 - 0.5 = 1.5.
  batch.add(model, placedMatrix({10.0f, 1.0f, 3.0f}, identityRotation(), Vec3{2.0f}));
  batch.add(model, placedMatrix({300.0f, 0.0f, 3.0f}, identityRotation()));
  GameObject& parent = *runtime.createObject("Dressing");
  batch.addTo(parent);
  ASSERT_EQ(parent.children().size(), 4u) << "two patches, two materials each";

  std::size_t paintedVertices = 0;
  for (const auto& child : parent.children()) {
    auto* renderer = child->getBehaviour<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, nullptr) << "made when first drawn";
    const auto& mesh = renderer->meshToDraw();
    ASSERT_NE(mesh, nullptr);
    if (renderer->material->name != "paint") continue;
    paintedVertices += mesh->vertices.size();
    for (const Vertex& v : mesh->vertices) EXPECT_EQ(v.color, 0xff0000ffu);
    // Picks the near patch, which holds the first two copies. The third, at x = 300, is in a patch
    // of its own.
    if (mesh->bounds().max.x < 100.0f) {
      // The second copy is twice the size, its node 1 m up, on a base 1 m up.
      EXPECT_NEAR(mesh->bounds().min.x, 1.5f, 1e-4f);
      EXPECT_NEAR(mesh->bounds().max.x, 11.0f, 1e-4f);
      EXPECT_NEAR(mesh->bounds().max.y, 3.0f, 1e-4f);
    }
  }
  // Three copies went in, so three boxes' worth of vertices must come out over both patches, none
  // lost or doubled.
  EXPECT_EQ(paintedVertices, 3 * Mesh::box({1, 1, 1})->vertices.size());
}

// The small trim lies wholly inside the painted box, so the box alone sets the limits: 0.5 - 0.5 =
// 0 below and 0.5 + 0.5 = 1 above.
TEST(ModelBatchTest, BoundsTakeEveryNodeWhereTheFilePutsIt) {
  const Bounds box = modelBounds(twoPartModel());
  EXPECT_NEAR(box.min.y, 0.0f, 1e-5f);
  EXPECT_NEAR(box.max.y, 1.0f, 1e-5f);
  EXPECT_NEAR(box.max.x, 0.5f, 1e-5f);
}

}  // namespace
