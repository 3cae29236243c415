// Lit, fogged meshes: opaque ones first, then transparent ones far to near.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/render_settings.h"

namespace plat {

struct Material;
struct DrawStats;

// Whoever fills this must keep viewProjection equal to projection * view. ScenePass reads only
// that matrix and the camera position.
struct ViewInfo {
  glm::mat4 view;
  glm::mat4 projection;
  glm::mat4 viewProjection;
  Vec3 cameraPositionWS;
  Vec3 cameraRightWS;
  Vec3 cameraUpWS;
};

class ScenePass {
 public:
  ScenePass(GlFlavour flavour, GpuCache& cache);
  void draw(const DrawList& list, const ViewInfo& view, const RenderSettings& settings,
            double timeSeconds, DrawStats& stats);

 private:
  // The constructor fills this by position, so the order here must match its list; all fields are
  // GLint, and a swap would still compile.
  struct Uniforms {
    GLint objectToWorld, viewProjection, normalMatrix, uvTransform, color, unlit;
    GLint sunDirection, sunColor, ambient, fogColor, fogRange, cameraPosition;
  };
  void setFrameUniforms(const ViewInfo& view, const RenderSettings& s);
  // Relies on the program, view uniforms and blend state that draw has set.
  void drawOne(const MeshDraw& item, double timeSeconds);

  GpuCache& cache_;
  GlProgram program_;
  Uniforms u_{};
};

}  // namespace plat
