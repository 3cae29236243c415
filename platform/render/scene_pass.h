// Lit, fogged meshes: opaque ones first, near to far, then transparent ones far to near.
// Meshes outside the view or lost in fog the colour of the sky are skipped,
// and large grids piece by piece, far pieces with fewer triangles.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/ground_shading.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_pass.h"

namespace plat {

struct Material;
struct DrawStats;

struct ViewInfo {
  glm::mat4 view;
  glm::mat4 projection;
  glm::mat4 viewProjection;
  Vec3 cameraPositionWS;
  Vec3 cameraRightWS;
  Vec3 cameraUpWS;
  Vec3 cameraForwardWS;
  float viewportHeightPx = 1.0f;
  // Then whatever lies wholly beyond the fog's end looks the same as nothing.
  bool skyIsFogColor = false;
};

// The six planes of a view's volume.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  bool excludes(Vec3 centreWS, float radius) const;

 private:
  std::array<Vec4, 6> planes_;
};

// What the scene's light adds to a plain draw.
struct SceneLighting {
  const ShadowPass* shadow = nullptr;  // the sun's shadow map, drawn this frame
  bool skyGradient = false;            // fog fades to the sky's gradient rather than one colour
  // Runs between the opaque and the see-through meshes: the sky, behind what is drawn.
  std::function<void()> afterOpaque;
};

class ScenePass {
 public:
  ScenePass(GlFlavour flavour, GpuCache& cache);
  void draw(const DrawList& list, const ViewInfo& view, const RenderSettings& settings,
            double timeSeconds, DrawStats& stats, const SceneLighting& lighting = {});

 private:
  struct Uniforms {
    GLint objectToWorld, viewProjection, normalMatrix, uvTransform, color, unlit;
    GLint sunDirection, sunColor, skyAmbient, groundAmbient, fogColor, fogZenith, fogRange,
        cameraPosition, emissive, gloss;
  };
  struct Shading {
    Shading(GlFlavour flavour, bool shadows, bool glossy);
    GlProgram program;
    Uniforms u{};
    ShadowUniforms shadow;  // -1s in the builds without shadows
  };
  const Shading& shading(bool shadows, bool glossy);
  static void setFrameUniforms(const Shading& shading, const ViewInfo& view,
                               const RenderSettings& s, const SceneLighting& lighting);
  void setObjectUniforms(const MeshDraw& item, double timeSeconds);
  void drawOne(const MeshDraw& item, const ViewInfo& view, const RenderSettings& settings,
               const SceneLighting& lighting, const Frustum& frustum, double timeSeconds);
  void drawPieces(const GpuMesh& gpu, const glm::mat4& objectToWorld, const ViewInfo& view,
                  const Frustum& frustum);

  GpuCache& cache_;
  GlFlavour flavour_;
  // Matte and glossy, then the same with shadows.
  std::array<std::unique_ptr<Shading>, 4> shadings_;
  const Shading* matte_ = nullptr;  // this frame's two
  const Shading* glossy_ = nullptr;
  const Shading* inUse_ = nullptr;
  GroundShading grounds_;
  float hiddenBeyondM_ = 0.0f;  // this frame's: farther than this, nothing shows
  struct PieceDraw {
    float distanceM;
    std::uint32_t firstVertex;
    IndexRange range;
  };
  std::vector<PieceDraw> pieces_;  // kept between frames, so as not to allocate
};

}  // namespace plat
