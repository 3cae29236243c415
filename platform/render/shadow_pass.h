// The sun's shadow map: the depth of every opaque mesh as the sun sees it,
// over a square of ground around where the camera looks (the vehicle it
// follows), drawn before the scene each frame. The square moves in whole
// texels, so shadow edges do not crawl as the camera moves.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/render_settings.h"

namespace plat {

struct ViewInfo;

// A 512 map costs a quarter of the memory of a 1024 one, and the filtered tap
// blurs its 9 cm texels into the soft edge a shadow wants anyway.
struct ShadowTuning {
  int sizePx = 512;
  float halfExtentM = 24.0f;  // half the side of the square the map covers
  float aheadM = 16.0f;       // from the camera to the square's centre, along its view
  float depthRangeM = 240.0f;
};

// Where a program that takes shadows finds the map and its matrix.
struct ShadowUniforms {
  GLint worldToShadow = -1, map = -1;
  static ShadowUniforms of(const GlProgram& program);
};

class ShadowPass {
 public:
  // GLSL for a program built with SHADOWS defined (and harmless without): the
  // vertex calls passShadowCoord(world position), the fragment sunVisible(),
  // 0 where the sun is hidden to 1 in full sun.
  static const char* vertexGlsl();
  static const char* fragmentGlsl();
  static constexpr GLint kTextureUnit = 2;  // 0 and 1 hold a surface's own textures

  ShadowPass(GlFlavour flavour, GpuCache& cache, ShadowTuning tuning = {});
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // False when the driver could not make the depth target; nothing is drawn then.
  bool ready() const { return ready_; }
  // Draws into the map, then restores the framebuffer and viewport that were bound.
  void draw(const DrawList& list, const ViewInfo& view, const RenderSettings& settings);
  // World points to the map's texture coordinates (x, y) and depth (z), each 0..1.
  const glm::mat4& worldToMap() const { return worldToMap_; }
  GLuint depthTexture() const { return depth_; }
  // Binds the map to its unit (leaving unit 0 active) and sets the program's uniforms; the
  // program must be in use.
  void bindTo(const ShadowUniforms& u) const;

 private:
  glm::mat4 sunViewProjection(const ViewInfo& view, const RenderSettings& settings) const;

  GpuCache& cache_;
  ShadowTuning tuning_;
  GlProgram program_;
  GLint objectToWorld_ = -1, viewProjection_ = -1;
  GLuint framebuffer_ = 0, depth_ = 0;
  bool ready_ = false;
  glm::mat4 worldToMap_{1.0f};
};

}  // namespace plat
