// The drawing system: each frame's draw step renders the active camera's view
// of every active mesh, particle effect and line, then the 2D overlays (UI,
// ads) in the order they were added. Needs the GL context of its window current.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/render/gl_window.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite_batch.h"

namespace plat {

class Camera;
class PictureRenderer;
class ScenePass;
class EffectsPass;
class ShadowPass;
class SkyPass;
struct DrawList;
struct ViewInfo;

struct DrawStats {
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int particlesDrawn = 0;
  double cpuMs = 0.0;  // time spent issuing the frame's drawing
  // Of that, the overlays' (UI and ads) share, and their draws.
  double overlayCpuMs = 0.0;
  int overlayDrawCalls = 0;
};

class Renderer : public FrameSystem {
 public:
  // Draws the runtime's scenes with their render settings, and provides the
  // runtime with the picture renderer while it lives.
  Renderer(GlWindow& window, Runtime& runtime);
  ~Renderer() override;

  void draw() override;

  using Overlay = std::function<void(SpriteBatch& batch, Vec2 targetSizePx)>;
  void addOverlay(Overlay overlay);
  const DrawStats& lastStats() const { return stats_; }
  // High unless set: shadows, and the sky where the camera's background is the fog's colour.
  void setQuality(RenderQuality quality);
  RenderQuality quality() const { return quality_; }

 private:
  void drawScene(const DrawList& list, const ViewInfo& view, const RenderSettings& settings);

  GlWindow& window_;
  Runtime& runtime_;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<EffectsPass> effects_;
  std::unique_ptr<ShadowPass> shadows_;
  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<SpriteBatch> sprites_;
  std::unique_ptr<PictureRenderer> pictures_;
  std::vector<Overlay> overlays_;
  DrawStats stats_;
  RenderQuality quality_ = RenderQuality::high;
  std::uint64_t frames_ = 0;
};

}  // namespace plat
