// Draws a mesh with a material at its object's transform.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace plat {

class MeshRenderer : public Behaviour {
 public:
  using MeshMaker = std::function<std::shared_ptr<Mesh>()>;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}
  // A large mesh that most runs never show (the ground of a level not being
  // played): made the first time it is drawn, so never without a window, and
  // kept on the GPU alone.
  MeshRenderer(MeshMaker maker, std::shared_ptr<Material> mat)
      : material(std::move(mat)), makeMesh_(std::move(maker)) {}

  // The mesh to draw, made now if it is made on demand and not yet.
  const std::shared_ptr<Mesh>& meshToDraw() {
    if (!mesh && makeMesh_) {
      mesh = std::exchange(makeMesh_, nullptr)();
      if (mesh) mesh->keepVertices = false;
    }
    return mesh;
  }

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;

 private:
  MeshMaker makeMesh_;
};

}  // namespace plat
