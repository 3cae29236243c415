// The sky behind the scene: from the fog's colour at the horizon to the
// zenith colour overhead, with the sun's disc and glow and drifting clouds.
// Drawn after the opaque meshes, only where none of them is.
#pragma once

#include <memory>

#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/render_settings.h"

namespace plat {

struct ViewInfo;

class SkyPass {
 public:
  SkyPass(GlFlavour flavour, GpuCache& cache);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  void draw(const ViewInfo& view, const RenderSettings& settings, double timeSeconds);

 private:
  GpuCache& cache_;
  GlProgram program_;
  GLint clipToWorld_, cameraPosition_, horizon_, zenith_, sunDirection_, sunColor_, cloudOffset_;
  GLuint emptyVertexArray_ = 0;
  std::shared_ptr<Texture> clouds_;
};

// Tiling cloud cover: smooth noise in the red channel, 0 clear to 1 thick.
std::shared_ptr<Texture> cloudTexture(int sizePx, std::uint32_t seed);

}  // namespace plat
