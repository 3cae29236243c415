/*
 * Gathers copies of models by ground patch and material, then makes one drawn object per group.
 * Adding a copy stores a shared mesh pointer and a world matrix; vertices are merged later, in the
 * callback handed to the renderer. Objects already made do not see copies added afterwards, so all
 * the adding comes first.
 */
#include "scenes/kit/model_batch.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"

using namespace plat;

namespace kit {

glm::mat4 placedMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), scale);
}

glm::mat4 nodeToModel(const ModelNode& node) {
  return placedMatrix(node.positionMS, node.rotationMS, node.scaleMS);
}

Bounds modelBounds(const Model& model) {
  Bounds box{Vec3{1e9f}, Vec3{-1e9f}};
  for (const ModelNode& node : model.nodes) {
    const glm::mat4 toModel = nodeToModel(node);
    for (const ModelPart& part : node.parts)
      for (const Vertex& v : part.mesh->vertices) {
        const Vec3 p{toModel * Vec4(v.position, 1.0f)};
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
      }
  }
  // With no vertices at all, min stays above max, and a default box is returned instead of the
  // inside-out one.
  return box.min.x <= box.max.x ? box : Bounds{};
}

void ModelBatch::add(const Model& model, const glm::mat4& modelToWorld) {
  const Vec3 at{modelToWorld[3]};
  // Floor rather than a cast: x = -10 falls in column -1 and x = 10 in column 0, where a cast
  // would put both in 0. The model's origin decides, so a model across a patch edge is not split.
  const int column = static_cast<int>(std::floor(at.x / kPatchM));
  const int row = static_cast<int>(std::floor(at.z / kPatchM));
  for (const ModelNode& node : model.nodes) {
    const glm::mat4 toWorld = modelToWorld * nodeToModel(node);
    for (const ModelPart& part : node.parts) {
      Merged& merged = merged_[{column, row, part.material.get()}];
      merged.material = part.material;
      merged.copies.push_back({part.mesh, toWorld});
    }
  }
}

void ModelBatch::addTo(GameObject& parent) const {
  for (const auto& [key, merged] : merged_) {
    const auto& [column, row, material] = key;
    GameObject& object = *parent.runtime().createObject(
        merged.material->name + " " + std::to_string(column) + "," + std::to_string(row) + " batch",
        &parent);
    // Captured by value, as the batch may be gone when the mesh is first drawn.
    MeshRenderer::MeshMaker make = [copies = merged.copies] {
      auto mesh = std::make_shared<Mesh>();
      std::size_t vertices = 0, indices = 0;
      for (const Copy& copy : copies) {
        vertices += copy.mesh->vertices.size();
        indices += copy.mesh->indices.size();
      }
      mesh->vertices.reserve(vertices);
      mesh->indices.reserve(indices);
      for (const Copy& copy : copies) mesh->append(*copy.mesh, copy.toWorld);
      return mesh;
    };
    object.addBehaviour<MeshRenderer>(std::move(make), merged.material);
  }
}

}  // namespace kit
