// Pictures of models drawn offscreen, in a framebuffer of their own: one
// object and its children seen from a viewpoint over a transparent
// background, read back into a texture that UI images and materials show.
// The window's renderer provides one to its runtime's services; a runtime
// without a GPU context has none.
#pragma once

#include <memory>

#include "platform/core/runtime.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/texture.h"

namespace plat {

class ScenePass;

struct PictureShot {
  int widthPx = 256;
  int heightPx = 256;
  Vec3 eyeWS{0.0f, 0.0f, -10.0f};
  Vec3 targetWS{0.0f};
  float fieldOfViewDeg = 30.0f;
};

class PictureRenderer {
 public:
  // Draws with the renderer's own pass and GPU copies.
  PictureRenderer(ScenePass& scene, GpuCache& cache);

  // nullptr when the driver cannot make the framebuffer.
  std::shared_ptr<Texture> render(const GameObject& model, const PictureShot& shot);
  int picturesMade() const { return made_; }

  static PictureRenderer* of(const Runtime& runtime);

 private:
  ScenePass& scene_;
  GpuCache& cache_;
  int made_ = 0;
};

}  // namespace plat
