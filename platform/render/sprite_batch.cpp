/*
 * Collects 2D triangles in one vertex list and draws them in the order they were added. Rects,
 * frames and text all end up in triangle(), which asks use() for one of two texture pages and
 * writes the page number into each vertex. The list is drawn when a third texture is needed or at
 * end(), so shapes must come between begin() and end().
 */
#include "platform/render/sprite_batch.h"

#include <cstddef>

namespace plat {

namespace {

// Pixels become clip space with y turned over: on an 800×600 target (400, 150) gives ndc (0, -0.5)
// and lands at (0, 0.5), in the upper half.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPage;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out float vPage;
void main() {
  vUv = aUv;
  vColor = aColor;
  vPage = aPage;
  vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vPage;
uniform sampler2D uPage0;
uniform sampler2D uPage1;
out vec4 fragColor;
// Both pages are sampled, so no texture lookup sits in a branch.
void main() {
  vec4 texel = mix(texture(uPage0, vUv), texture(uPage1, vUv), step(0.5, vPage));
  fragColor = texel * vColor;
}
)";

}  // namespace

SpriteBatch::SpriteBatch(GlFlavour flavour, GpuCache& cache)
    : cache_(cache),
      program_(flavour, kVertex, kFragment),
      stream_(sizeof(Vertex2D), {{2, offsetof(Vertex2D, positionPx)},
                                 {2, offsetof(Vertex2D, uv)},
                                 {4, offsetof(Vertex2D, color)},
                                 {1, offsetof(Vertex2D, page)}}) {
  screenSize_ = program_.uniform("uScreenSize");
  program_.use();
  glUniform1i(program_.uniform("uPage0"), 0);
  glUniform1i(program_.uniform("uPage1"), 1);
}

// Vertices still queued from before are dropped, not drawn. The depth and blend state set here is
// not put back by end().
void SpriteBatch::begin(Vec2 targetSizePx) {
  targetSizePx_ = targetSizePx;
  drawCalls_ = 0;
  vertices_.clear();
  pages_[0] = pages_[1] = {};
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

int SpriteBatch::use(const std::shared_ptr<Texture>& texture) {
  if (!texture) return whitePage();
  for (int i = 0; i < 2; ++i)
    if (pages_[i].bound && pages_[i].texture == texture) return i;
  // Plain rects drawn so far on the white texture move onto this one's white texel.
  if (texture->whiteUv && pages_[0].bound && !pages_[0].texture && !pages_[1].bound) {
    // Page 0 is the white one and page 1 is free, so every queued vertex is a plain one and can
    // take the new coordinates.
    for (Vertex2D& v : vertices_) v.uv = *texture->whiteUv;
    pages_[0].texture = texture;
    return 0;
  }
  for (int i = 0; i < 2; ++i)
    if (!pages_[i].bound) {
      pages_[i] = {true, texture};
      return i;
    }
  // Must come before the pages change, as the queued vertices refer to the old textures by page
  // number.
  flush();
  pages_[0] = {true, texture};
  pages_[1] = {};
  return 0;
}

// Plain colour goes with a texture that has a white texel, so that rects,
// pictures and text in turn are one draw, not one for each switch.
int SpriteBatch::whitePage() {
  // The first page that can give white wins, even if a picture brought it in; triangle() then
  // points the vertices at its white texel.
  for (int i = 0; i < 2; ++i)
    if (pages_[i].bound && (!pages_[i].texture || pages_[i].texture->whiteUv)) return i;
  for (int i = 0; i < 2; ++i)
    if (!pages_[i].bound) {
      pages_[i] = {true, nullptr};
      return i;
    }
  flush();
  pages_[0] = {true, nullptr};
  pages_[1] = {};
  return 0;
}

void SpriteBatch::triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                           const std::shared_ptr<Texture>& texture) {
  // Has to run before the vertices are added, since it may flush and empty the list. For a plain
  // colour it returns either the white texture's page or one with whiteUv set, so the dereference
  // below holds.
  const int page = use(texture);
  const Texture* bound = pages_[page].texture.get();
  const auto place = [&](const Vertex2D& v) {
    const Vec2 uv = !texture && bound ? *bound->whiteUv : v.uv;
    return Vertex2D{v.positionPx, uv, v.color, static_cast<float>(page)};
  };
  vertices_.insert(vertices_.end(), {place(a), place(b), place(c)});
}

void SpriteBatch::rect(const PixelRect& r, Color color, const std::shared_ptr<Texture>& texture,
                       Vec2 uvMin, Vec2 uvMax) {
  const Vec2 p0 = r.minPx, p1 = r.minPx + r.sizePx;
  const Vertex2D tl{p0, uvMin, color}, tr{{p1.x, p0.y}, {uvMax.x, uvMin.y}, color};
  const Vertex2D bl{{p0.x, p1.y}, {uvMin.x, uvMax.y}, color}, br{p1, uvMax, color};
  triangle(tl, tr, br, texture);
  triangle(tl, br, bl, texture);
}

// The sides are shortened by t at both ends so that a translucent colour does not darken the
// corners by drawing twice. A 100×50 rect with t = 2 gets two 100×2 bars and two 2×46 sides.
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
  // An unused page repeats the first, so the shader never samples an unbound unit.
  const GLuint first = cache_.texture(pages_[0].texture);
  const GLuint second = pages_[1].bound ? cache_.texture(pages_[1].texture) : first;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, second);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, first);
  stream_.drawTriangles(vertices_.data(), vertices_.size());
  ++drawCalls_;
  vertices_.clear();
}

void SpriteBatch::end() {
  flush();
  // Lets go of the textures, so the batch does not keep them alive between frames.
  pages_[0] = pages_[1] = {};
}

}  // namespace plat
