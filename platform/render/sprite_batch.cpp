#include "platform/render/sprite_batch.h"

#include <cstddef>

namespace plat {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

SpriteBatch::SpriteBatch(GlFlavour flavour, GpuCache& cache)
    : cache_(cache),
      program_(flavour, kVertex, kFragment),
      stream_(sizeof(Vertex2D), {{2, offsetof(Vertex2D, positionPx)},
                                 {2, offsetof(Vertex2D, uv)},
                                 {4, offsetof(Vertex2D, color)}}) {
  screenSize_ = program_.uniform("uScreenSize");
}

void SpriteBatch::begin(Vec2 targetSizePx) {
  targetSizePx_ = targetSizePx;
  drawCalls_ = 0;
  vertices_.clear();
  texture_.reset();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Plain colour goes with a texture that has a white texel, so that rects
// and text in turn are one draw, not one for each switch.
void SpriteBatch::use(const std::shared_ptr<Texture>& texture) {
  if (texture.get() == texture_.get()) return;
  if (!texture && texture_ && texture_->whiteUv) return;
  if (!texture_ && texture && texture->whiteUv)
    for (Vertex2D& v : vertices_) v.uv = *texture->whiteUv;
  else
    flush();
  texture_ = texture;
}

void SpriteBatch::triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                           const std::shared_ptr<Texture>& texture) {
  use(texture);
  if (texture || !texture_) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  const Vec2 white = *texture_->whiteUv;
  vertices_.insert(vertices_.end(), {{a.positionPx, white, a.color},
                                     {b.positionPx, white, b.color},
                                     {c.positionPx, white, c.color}});
}

void SpriteBatch::rect(const PixelRect& r, Color color, const std::shared_ptr<Texture>& texture,
                       Vec2 uvMin, Vec2 uvMax) {
  const Vec2 p0 = r.minPx, p1 = r.minPx + r.sizePx;
  const Vertex2D tl{p0, uvMin, color}, tr{{p1.x, p0.y}, {uvMax.x, uvMin.y}, color};
  const Vertex2D bl{{p0.x, p1.y}, {uvMin.x, uvMax.y}, color}, br{p1, uvMax, color};
  triangle(tl, tr, br, texture);
  triangle(tl, br, bl, texture);
}

void SpriteBatch::frame(const PixelRect& r, Color color, float t) {
  const Vec2 p = r.minPx, s = r.sizePx;
  rect({p, {s.x, t}}, color);
  rect({{p.x, p.y + s.y - t}, {s.x, t}}, color);
  rect({{p.x, p.y + t}, {t, s.y - 2 * t}}, color);
  rect({{p.x + s.x - t, p.y + t}, {t, s.y - 2 * t}}, color);
}

void SpriteBatch::text(const Font& font, std::string_view utf8, Vec2 penPx, float sizePx,
                       Color color) {
  font.layout(utf8, penPx, sizePx, [&](const Font::GlyphQuad& q) {
    rect({q.minPx, q.maxPx - q.minPx}, color, font.atlas(), q.uvMin, q.uvMax);
  });
}

void SpriteBatch::flush() {
  if (vertices_.empty()) return;
  program_.use();
  glUniform2f(screenSize_, targetSizePx_.x, targetSizePx_.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_.texture(texture_));
  stream_.drawTriangles(vertices_.data(), vertices_.size());
  ++drawCalls_;
  vertices_.clear();
}

void SpriteBatch::end() {
  flush();
  texture_.reset();
}

}  // namespace plat
