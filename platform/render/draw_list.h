// What one frame draws, gathered from the active objects before any GL call.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/runtime.h"

namespace plat {

class MeshRenderer;
class ParticleSystem;
class LineRenderer;

struct MeshDraw {
  const MeshRenderer* renderer;
  glm::mat4 objectToWorld;
};

struct LineDraw {
  const LineRenderer* renderer;
  glm::mat4 objectToWorld;
};

struct DrawList {
  std::vector<MeshDraw> meshes;
  std::vector<const ParticleSystem*> particles;
  std::vector<LineDraw> lines;

  // Walks the active objects of the runtime, parents before children.
  static DrawList gather(const Runtime& runtime);
  // The meshes of one object and its active children, whether or not their
  // behaviours have woken yet: a model being photographed while its scene is built.
  static DrawList gatherModel(const GameObject& root);
};

}  // namespace plat
