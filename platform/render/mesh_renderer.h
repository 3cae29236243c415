// Draws a mesh with a material at its object's transform.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace plat {

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

}  // namespace plat
