// Many copies of a few models drawn cheaply: the copies of each model that
// lie in one patch of ground are merged into one mesh per material, so a
// row of barriers or a verge of bushes costs a few draws, and patches out of
// view are still skipped whole. A merged mesh is made the first time it is
// drawn, so the levels of a scene that are not played cost no memory.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/game_object.h"
#include "platform/render/model.h"

namespace kit {

class ModelBatch {
 public:
  static constexpr float kPatchM = 64.0f;

  // The model as addModel would draw it on an object at `modelToWorld`.
  void add(const plat::Model& model, const glm::mat4& modelToWorld);
  // One child of `parent` per patch and material, drawing the merged copies;
  // `parent` must sit at the world's origin.
  void addTo(plat::GameObject& parent) const;

 private:
  using Key = std::tuple<int, int, const plat::Material*>;
  struct Copy {
    std::shared_ptr<const plat::Mesh> mesh;
    glm::mat4 toWorld;
  };
  struct Merged {
    std::shared_ptr<plat::Material> material;
    std::vector<Copy> copies;
  };
  std::map<Key, Merged> merged_;
};

// The model's box in its own space, every node placed as the file places it.
plat::Bounds modelBounds(const plat::Model& model);
// A node's placement in the model's space.
glm::mat4 nodeToModel(const plat::ModelNode& node);
// Moved to `position`, turned by `rotation`, scaled by `scale`, as an object's transform does.
glm::mat4 placedMatrix(plat::Vec3 position, plat::Quat rotation,
                       plat::Vec3 scale = plat::Vec3{1.0f});

}  // namespace kit
