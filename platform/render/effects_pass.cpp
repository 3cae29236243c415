/*
 * Builds lines and particles as world-space triangles on the CPU and draws them blended over the
 * scene. The helpers only append to one shared vertex list; a flush uploads, draws and empties it,
 * so whatever is appended between two flushes shares one blend mode. Lines are added before the
 * first batch and so go out with the covering particles, ahead of the glowing ones.
 */
#include "platform/render/effects_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace plat {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A particle thins out smoothly to nothing at its rim, so it shows no edge;
// lines (corner 0) stay solid.
constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * edge * edge);
}
)";

// Of a particle's life, the share over which it fades in.
constexpr float kFadeInShare = 0.15f;

}  // namespace

EffectsPass::EffectsPass(GlFlavour flavour)
    : program_(flavour, kVertex, kFragment),
      stream_(sizeof(EffectVertex), {{3, offsetof(EffectVertex, positionWS)},
                                     {2, offsetof(EffectVertex, corner)},
                                     {4, offsetof(EffectVertex, color)}}) {
  viewProjection_ = program_.uniform("uViewProjection");
}

void EffectsPass::draw(const DrawList& list, const ViewInfo& view, DrawStats& stats) {
  glEnable(GL_DEPTH_TEST);
  // Depth is still tested but not written, so solid things hide effects while overlapping
  // translucent quads do not reject one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (const LineDraw& line : list.lines) addLine(line, view);
  // Covering effects and glowing ones blend differently, so they go in two batches.
  for (bool additive : {false, true}) {
    // Both modes weigh the new colour by its alpha. Covering also dims what lies behind by 1 -
    // alpha, while adding leaves it at full strength and so can only brighten.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    for (const ParticleSystem* system : list.particles)
      if (system->emission.additive == additive) {
        addParticles(*system, view);
        stats.particlesDrawn += static_cast<int>(system->particleCount());
      }
    flush(view);
  }
  // Clearing the depth buffer obeys this mask too, so it must be back on before the next clear.
  glDepthMask(GL_TRUE);
}

void EffectsPass::addParticles(const ParticleSystem& system, const ViewInfo& view) {
  for (std::size_t i = 0, n = system.particleCount(); i < n; ++i) {
    const Particle p = system.particle(i);
    const float half = system.sizeAt(p) * 0.5f;
    const Vec3 r = view.cameraRightWS * half, u = view.cameraUpWS * half;
    // Brought its radius nearer the camera, so that one by the ground is not cut
    // off in a hard line where its quad would pass into the ground.
    const Vec3 toCamera = view.cameraPositionWS - p.positionWS;
    const float distance = glm::length(toCamera);
    // With a radius of 0.5 and the camera 5 away, the centre moves a tenth of the way to the eye.
    // Within its own radius the shift would reach or pass the eye, so the centre stays put, which
    // also keeps a zero distance out of the division.
    const Vec3 c = distance > half ? p.positionWS + toCamera * (half / distance) : p.positionWS;
    Color color = system.colorAt(p);
    // At 0.03 of its life a particle has 0.03 / 0.15 = 0.2 of its alpha, and from 0.15 on all of
    // it.
    color.a *= std::min(1.0f, p.lifeFraction() / kFadeInShare);
    addQuad(c - r - u, c + r - u, c + r + u, c - r + u, color, true);
  }
}

void EffectsPass::addLine(const LineDraw& line, const ViewInfo& view) {
  const LineRenderer& l = *line.renderer;
  std::vector<Vec3> points;
  for (Vec3 p : l.points) points.push_back(Vec3(line.objectToWorld * Vec4(p, 1.0f)));
  // Gives the offset from the centre line to one edge, at right angles to both the segment and the
  // direction to the eye, so that the ribbon faces the camera. A segment without length, or one
  // pointing straight at the eye, has no such direction; it gets zero and its quad collapses.
  auto sideOf = [&](Vec3 a, Vec3 b, float width) {
    const Vec3 along = b - a;
    const Vec3 side = glm::cross(along, view.cameraPositionWS - a);
    const float length = glm::length(side);
    return length > 1e-6f ? side * (0.5f * width / length) : Vec3{0.0f};
  };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 a = points[i], b = points[i + 1];
    const bool last = i + 2 == points.size();
    if (last && l.arrowHead) {
      // The shaft stops where the head begins.
      const float headLength = 4.0f * l.widthM;
      const Vec3 dir = b - a;
      const float len = glm::length(dir);
      // For a width of 0.1 the head is 0.4 long and 0.3 across its base. A last segment no longer
      // than that gets no head, and its shaft runs to the end point.
      if (len > headLength) {
        const Vec3 base = b - dir * (headLength / len);
        const Vec3 wide = sideOf(base, b, 3.0f * l.widthM);
        // Giving the tip twice makes the quad's second triangle empty, which leaves a plain
        // triangle.
        addQuad(base - wide, base + wide, b, b, l.color, false);
        b = base;
      }
    }
    const Vec3 s = sideOf(a, b, l.widthM);
    addQuad(a - s, a + s, b + s, b - s, l.color, false);
  }
}

// The corners must follow one another round the outline, because the quad is split along a-c.
void EffectsPass::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, bool round) {
  const float k = round ? 1.0f : 0.0f;
  const EffectVertex va{a, {-k, -k}, color}, vb{b, {k, -k}, color};
  const EffectVertex vc{c, {k, k}, color}, vd{d, {-k, k}, color};
  vertices_.insert(vertices_.end(), {va, vb, vc, va, vc, vd});
}

void EffectsPass::flush(const ViewInfo& view) {
  if (vertices_.empty()) return;
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  stream_.drawTriangles(vertices_.data(), vertices_.size());
  vertices_.clear();
}

}  // namespace plat
