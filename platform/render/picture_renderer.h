// Pictures of models drawn offscreen, in a framebuffer of their own: one
// object and its children seen from a viewpoint over a transparent
// background, read back into a texture that UI images and materials show.
// The window's renderer provides one to its runtime's services; a runtime
// without a GPU context has none. Pictures asked for with renderLater are drawn
// a few a frame once a frame has been drawn without them, so asking never
// delays the frame that asks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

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
  // Makes the model to photograph; it is destroyed once drawn.
  using ModelMaker = std::function<Ref<GameObject>(Runtime&)>;

  // Draws with the renderer's own pass and GPU copies; later pictures' models are made in
  // `runtime`.
  PictureRenderer(ScenePass& scene, GpuCache& cache, Runtime& runtime);
  // Pictures still waiting are taken off the named textures, so a later renderer asks again.
  ~PictureRenderer();

  // nullptr when the driver cannot make the framebuffer.
  std::shared_ptr<Texture> render(const GameObject& model, const PictureShot& shot);
  int picturesMade() const { return made_; }
  // Draws the model `make` makes and names the picture (nothing when it cannot be drawn).
  void renderNow(std::string name, const ModelMaker& make, const PictureShot& shot);
  // Names a transparent texture at once; the model is drawn into it later, at the shot's size.
  void renderLater(std::string name, ModelMaker make, const PictureShot& shot);
  // Draws the named picture again later, into the texture it has, which shows the old picture
  // until then; nothing when none has that name or it is waiting already.
  void redrawLater(const std::string& name, ModelMaker make, const PictureShot& shot);
  int picturesWaiting() const { return static_cast<int>(waiting_.size()); }
  // After each frame's drawing: draws up to `count` of the pictures asked for before it.
  void afterFrame(int count);

  static PictureRenderer* of(const Runtime& runtime);

 private:
  struct Later {
    std::string name;
    ModelMaker make;
    PictureShot shot;
    std::shared_ptr<Texture> texture;
  };
  std::shared_ptr<Texture> photograph(const ModelMaker& make, const PictureShot& shot);

  ScenePass& scene_;
  GpuCache& cache_;
  Runtime& runtime_;
  std::deque<Later> waiting_;
  std::size_t seenByAFrame_ = 0;  // the first pictures in waiting_ a drawn frame went without
  int made_ = 0;
};

}  // namespace plat
