/*
 * Draws a model into an offscreen target and reads the pixels back into a texture, either at once
 * or from a queue. A queued entry shares the texture registered under its name, so filling that
 * texture's pixels later updates whatever already shows it. Both routes go through photograph,
 * which makes the model, renders it and destroys it again.
 */
#include "platform/render/picture_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_pass.h"

namespace plat {
namespace {

constexpr float kNearM = 0.1f;
constexpr float kFarM = 500.0f;

// The shot looks at its target with the world's up as up (never straight down).
ViewInfo viewOf(const PictureShot& shot) {
  // Eye and target must differ: normalizing a zero vector gives NaN, which would spread through
  // the whole view.
  const Quat turn = glm::quatLookAtLH(glm::normalize(shot.targetWS - shot.eyeWS), kUp);
  ViewInfo v;
  v.view = viewMatrixFrom(shot.eyeWS, turn);
  v.projection = glm::perspective(
      glm::radians(shot.fieldOfViewDeg),
      static_cast<float>(shot.widthPx) / static_cast<float>(shot.heightPx), kNearM, kFarM);
  v.viewProjection = v.projection * v.view;
  v.cameraPositionWS = shot.eyeWS;
  v.cameraRightWS = turn * kRight;
  v.cameraUpWS = turn * kUp;
  v.viewportHeightPx = static_cast<float>(shot.heightPx);
  return v;
}

}  // namespace

PictureRenderer::PictureRenderer(ScenePass& scene, GpuCache& cache, Runtime& runtime)
    : scene_(scene), cache_(cache), runtime_(runtime) {}

PictureRenderer::~PictureRenderer() {
  for (const Later& later : waiting_)
    if (Textures::find(later.name) == later.texture) Textures::add(later.name, nullptr);
}

std::shared_ptr<Texture> PictureRenderer::render(const GameObject& model, const PictureShot& shot) {
  RenderTarget target(shot.widthPx, shot.heightPx);
  if (!target.complete()) {
    Log::warning("render: no offscreen framebuffer for the picture of " + model.name());
    return nullptr;
  }
  target.bind();
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);  // the background stays see-through
  // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
  // first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Default light instead of the active scene's, so a picture does not depend on which scene is
  // running.
  RenderSettings light;
  light.fog = false;
  DrawStats stats;
  // Time zero keeps scrolling textures at their starting offset, and the local stats keep pictures
  // out of the frame's counts.
  scene_.draw(DrawList::gatherModel(model), viewOf(shot), light, 0.0, stats);
  auto picture = Texture::fromPixels(shot.widthPx, shot.heightPx, target.readPixels());
  target.unbind();
  ++made_;
  return picture;
}

void PictureRenderer::renderLater(std::string name, ModelMaker make, const PictureShot& shot) {
  // One see-through pixel until drawn, so a frame showing it uploads next to nothing.
  auto texture = std::make_shared<Texture>(1, 1, Color{0, 0, 0, 0});
  Textures::add(name, texture);
  waiting_.push_back({std::move(name), std::move(make), shot, std::move(texture)});
}

void PictureRenderer::redrawLater(const std::string& name, ModelMaker make,
                                  const PictureShot& shot) {
  auto texture = Textures::find(name);
  // The first request wins: while a name waits, a second maker and shot for it are dropped.
  if (!texture || std::ranges::any_of(waiting_, [&](const Later& l) { return l.name == name; }))
    return;
  waiting_.push_back({name, std::move(make), shot, std::move(texture)});
}

void PictureRenderer::afterFrame(int count) {
  // Entries join at the back and leave at the front, so the first seenByAFrame_ are the oldest.
  // With three new pictures and a count of 2, the first call draws none and marks three, the
  // second draws two, the third draws the last.
  for (; count > 0 && seenByAFrame_ > 0; --count, --seenByAFrame_) {
    const Later later = std::move(waiting_.front());
    waiting_.pop_front();
    // On failure the texture keeps its placeholder or old picture, and the entry is not tried
    // again.
    if (auto picture = photograph(later.make, later.shot))
      later.texture->assignPixels(picture->width(), picture->height(), picture->texels());
  }
  seenByAFrame_ = waiting_.size();
}

void PictureRenderer::renderNow(std::string name, const ModelMaker& make, const PictureShot& shot) {
  if (auto picture = photograph(make, shot)) Textures::add(std::move(name), std::move(picture));
}

std::shared_ptr<Texture> PictureRenderer::photograph(const ModelMaker& make,
                                                     const PictureShot& shot) {
  // The maker must return a model, as the result is dereferenced unchecked.
  Ref<GameObject> model = make(runtime_);
  auto picture = render(*model, shot);
  // Hidden at once, so the model never shows in a frame, whenever the destruction lands.
  model->setActive(false);
  runtime_.destroy(*model);
  return picture;
}

PictureRenderer* PictureRenderer::of(const Runtime& runtime) {
  return runtime.services().find<PictureRenderer>();
}

}  // namespace plat
