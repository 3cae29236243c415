/*
 * Draws one frame: the camera's view of the scene, then effects, then the overlays, and last a few
 * queued pictures. The passes share one GPU cache, which is collected at intervals, and one set of
 * stats that starts from zero each frame. Quality decides whether the shadow and sky passes are
 * made and handed to the scene pass.
 */
#include "platform/render/renderer.h"

#include <chrono>
#include <string>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/effects_pass.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_pass.h"
#include "platform/render/screen.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/sky_pass.h"

namespace plat {

namespace {

constexpr std::uint64_t kCollectEveryFrames = 120;
// Each picture costs a model made, drawn and read back within the frame, so a backlog is spread
// out: nine waiting pictures take five frames.
constexpr int kPicturesPerFrame = 2;
constexpr Color kNoCameraColor{0.08f, 0.09f, 0.11f, 1.0f};

// Exact comparison without alpha: a background only close to the fog's colour does not count as
// the same.
bool sameColor(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

ViewInfo viewOf(const Camera& camera, float viewportHeightPx, const RenderSettings& settings) {
  ViewInfo v;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  const Transform& t = camera.transform();
  v.cameraPositionWS = t.position();
  v.cameraRightWS = t.right();
  v.cameraUpWS = t.up();
  v.cameraForwardWS = t.forward();
  v.viewportHeightPx = viewportHeightPx;
  // Besides asking for the sky on high quality, this lets the scene pass skip meshes wholly beyond
  // the fog's end when fog is on.
  v.skyIsFogColor = sameColor(camera.backgroundColor, settings.fogColor);
  return v;
}

void clear(Color color) {
  glClearColor(color.r, color.g, color.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

// Members are built in the order the class declares them, so the cache must stay declared before
// the passes that take it, and the scene pass before the picture renderer. Destruction runs in
// reverse, so the cache outlives its users.
Renderer::Renderer(GlWindow& window, Runtime& runtime)
    : window_(window),
      runtime_(runtime),
      cache_(std::make_unique<GpuCache>()),
      scene_(std::make_unique<ScenePass>(window.flavour(), *cache_)),
      effects_(std::make_unique<EffectsPass>(window.flavour())),
      sprites_(std::make_unique<SpriteBatch>(window.flavour(), *cache_)),
      pictures_(std::make_unique<PictureRenderer>(*scene_, *cache_, runtime)) {
  runtime_.services().provide(*pictures_);
}

Renderer::~Renderer() {
  // Withdrawn before the members are destroyed, so the services do not keep a pointer to a dead
  // picture renderer.
  runtime_.services().withdraw(*pictures_);
}

void Renderer::setQuality(RenderQuality quality) {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A null name is replaced because a string_view cannot be built from a null pointer.
  quality_ = resolvedQuality(quality, name ? name : "");
  if (quality == RenderQuality::automatic)
    Log::info(std::string("render: quality ") + (quality_ == RenderQuality::low ? "low" : "high") +
              " (auto)");
}

void Renderer::addOverlay(Overlay overlay) {
  overlays_.push_back(std::move(overlay));
}

// On high quality the sun's shadow map is drawn first, then the scene with the
// sky behind it; a level's air (its camera's background is the fog's colour)
// is what the sky is drawn for. Both are made when first needed, so that low
// quality costs none of their memory.
void Renderer::drawScene(const DrawList& list, const ViewInfo& view,
                         const RenderSettings& settings) {
  const double time = runtime_.time().time;
  if (quality_ == RenderQuality::low) {
    scene_->draw(list, view, settings, time, stats_);
    return;
  }
  SceneLighting lighting;
  if (!shadows_) shadows_ = std::make_unique<ShadowPass>(window_.flavour(), *cache_);
  // When the shadow map is not ready, lighting.shadow stays null and the scene pass uses its
  // programs without shadows.
  if (shadows_->ready()) {
    shadows_->draw(list, view, settings);
    lighting.shadow = shadows_.get();
  }
  if (view.skyIsFogColor) {
    if (!sky_) sky_ = std::make_unique<SkyPass>(window_.flavour(), *cache_);
    lighting.skyGradient = true;
    // Capturing by reference holds because the scene pass calls this before drawScene returns. It
    // runs between opaque and transparent meshes, so the latter blend over the sky.
    lighting.afterOpaque = [&] { sky_->draw(view, settings, time); };
  }
  scene_->draw(list, view, settings, time, stats_, lighting);
}

void Renderer::draw() {
  const auto started = std::chrono::steady_clock::now();
  stats_ = {};
  const Vec2 size = window_.drawableSizePx();
  Screen::setSizePx(size);
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));

  const Camera* camera = Camera::main();
  if (camera) {
    clear(camera->backgroundColor);
    const DrawList list = DrawList::gather(runtime_);
    const RenderSettings& settings = RenderSettings::of(runtime_);
    const ViewInfo view = viewOf(*camera, size.y, settings);
    drawScene(list, view, settings);
    effects_->draw(list, view, stats_);
  } else {
    // Without a camera the window is still cleared, and the overlays below are drawn as usual.
    clear(kNoCameraColor);
  }

  const auto overlaysStarted = std::chrono::steady_clock::now();
  sprites_->begin(size);
  for (const Overlay& overlay : overlays_) overlay(*sprites_, size);
  sprites_->end();
  stats_.overlayCpuMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - overlaysStarted)
          .count();
  stats_.overlayDrawCalls = sprites_->drawCalls();
  // Runs after the overlay time is taken, so pictures count towards cpuMs but not overlayCpuMs.
  pictures_->afterFrame(kPicturesPerFrame);

  // Incremented before the test, so the first collection comes on frame 120, not on the first
  // frame.
  if (++frames_ % kCollectEveryFrames == 0) cache_->collect();
  stats_.cpuMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace plat
