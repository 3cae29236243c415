#include "platform/render/scene_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace plat {

namespace {

// Diffuse light is worked out per vertex: the surfaces are flat faces or
// finely cut ground, where it looks the same as per pixel and costs far less.
// Smooth surfaces are drawn by a second build of the program that also
// carries the normal to each pixel for the sun's highlight, as a vertex's
// would swim; the sky's colour (the fog's) shows in them at grazing angles.
// The rest go without it: a software driver stores every carried value of
// every triangle it bins.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uObjectToWorld;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform float uUnlit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec3 vLight;
out vec2 vUv;
out vec3 vPositionWS;
#ifdef GLOSSY
out vec3 vNormalWS;
#endif
void main() {
  vec4 world = uObjectToWorld * vec4(aPosition, 1.0);
  vPositionWS = world.xyz;
  vec3 normal = normalize(uNormalMatrix * aNormal);
#ifdef GLOSSY
  vNormalWS = normal;
#endif
  float diffuse = max(dot(normal, -uSunDirection), 0.0);
  vLight = mix(uAmbient + uSunColor * diffuse, vec3(1.0), uUnlit) * aColor.rgb;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragment = R"(
in vec3 vLight;
in vec2 vUv;
in vec3 vPositionWS;
#ifdef GLOSSY
in vec3 vNormalWS;
uniform float uGloss;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
#endif
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec3 uFogColor;
uniform vec3 uFogRange;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  vec4 albedo = texture(uTexture, vUv) * uColor;
  vec3 lit = albedo.rgb * vLight;
  vec3 toEye = uCameraPosition - vPositionWS;
#ifdef GLOSSY
  vec3 n = normalize(vNormalWS);
  vec3 v = normalize(toEye);
  float facing = max(dot(n, -uSunDirection), 0.0);
  float highlight = pow(max(dot(n, normalize(v - uSunDirection)), 0.0), 4.0 + 252.0 * uGloss * uGloss);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0);
  lit += uGloss * (uSunColor * highlight * step(0.001, facing) + uFogColor * rim * 0.35);
#endif
  lit += uEmissive;
  float fog = uFogRange.z * clamp((length(toEye) - uFogRange.x) / (uFogRange.y - uFogRange.x),
                                  0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), albedo.a);
}
)";

std::string glossy(const char* body) {
  return std::string("#define GLOSSY\n") + body;
}

// From this roughness on a surface shows no highlight worth a pixel's cost:
// bark, stone, cloth, tyres.
constexpr float kMatteFromRoughness = 0.75f;

float gloss(const Material& m) {
  return m.unlit ? 0.0f : std::clamp(1.0f - m.roughness / kMatteFromRoughness, 0.0f, 1.0f);
}

float maxScale(const glm::mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

float minScale(const glm::mat4& m) {
  return std::min({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

float hiddenBeyond(const ViewInfo& view, const RenderSettings& s) {
  const bool fullFog = s.fog && s.fogEndM > s.fogStartM;
  return fullFog && view.skyIsFogColor ? s.fogEndM : std::numeric_limits<float>::infinity();
}

void setColor(GLint location, Color c) {
  glUniform3f(location, c.r, c.g, c.b);
}

// A piece whose height error stays under this many pixels is drawn coarser.
constexpr float kMaxPieceErrorPx = 1.0f;

}  // namespace

Frustum::Frustum(const glm::mat4& viewProjection) {
  const glm::mat4 m = glm::transpose(viewProjection);
  planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

bool Frustum::excludes(Vec3 centreWS, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centreWS) + p.w < -radius * glm::length(Vec3(p))) return true;
  return false;
}

ScenePass::Shading::Shading(GlFlavour flavour, const std::string& vertex,
                            const std::string& fragment)
    : program(flavour, vertex.c_str(), fragment.c_str()) {
  u = {program.uniform("uObjectToWorld"), program.uniform("uViewProjection"),
       program.uniform("uNormalMatrix"),  program.uniform("uUvTransform"),
       program.uniform("uColor"),         program.uniform("uUnlit"),
       program.uniform("uSunDirection"),  program.uniform("uSunColor"),
       program.uniform("uAmbient"),       program.uniform("uFogColor"),
       program.uniform("uFogRange"),      program.uniform("uCameraPosition"),
       program.uniform("uEmissive"),      program.uniform("uGloss")};
}

ScenePass::ScenePass(GlFlavour flavour, GpuCache& cache)
    : cache_(cache),
      matte_(flavour, kVertex, kFragment),
      glossy_(flavour, glossy(kVertex), glossy(kFragment)),
      grounds_(flavour, cache) {}

void ScenePass::setFrameUniforms(const Shading& shading, const ViewInfo& view,
                                 const RenderSettings& s) {
  shading.program.use();
  const Uniforms& u = shading.u;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  const Vec3 sun = glm::normalize(s.sunDirectionWS);
  glUniform3f(u.sunDirection, sun.x, sun.y, sun.z);
  setColor(u.sunColor, s.sunColor);
  setColor(u.ambient, s.ambientColor);
  setColor(u.fogColor, s.fogColor);
  glUniform3f(u.fogRange, s.fogStartM, std::max(s.fogEndM, s.fogStartM + 0.01f),
              s.fog ? 1.0f : 0.0f);
  glUniform3f(u.cameraPosition, view.cameraPositionWS.x, view.cameraPositionWS.y,
              view.cameraPositionWS.z);
}

void ScenePass::draw(const DrawList& list, const ViewInfo& view, const RenderSettings& settings,
                     double timeSeconds, DrawStats& stats) {
  struct Visible {
    const MeshDraw* item;
    float distance;
  };
  const Frustum frustum(view.viewProjection);
  hiddenBeyondM_ = hiddenBeyond(view, settings);
  std::vector<Visible> opaque, transparent;
  for (const MeshDraw& item : list.meshes) {
    const Bounds b = item.renderer->mesh->bounds();
    const Vec3 centre = Vec3(item.objectToWorld * Vec4(b.center(), 1.0f));
    const float radius = b.radius() * maxScale(item.objectToWorld);
    const float distance = glm::distance(centre, view.cameraPositionWS);
    if (frustum.excludes(centre, radius) || distance - radius > hiddenBeyondM_) {
      ++stats.meshesCulled;
      continue;
    }
    (item.renderer->material->transparent ? transparent : opaque).push_back({&item, distance});
  }
  // Opaque near to far, so that near surfaces hide what is behind them before it is shaded.
  std::sort(opaque.begin(), opaque.end(),
            [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(),
            [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

  setFrameUniforms(glossy_, view, settings);
  setFrameUniforms(matte_, view, settings);
  inUse_ = &matte_;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Outward faces wind counter-clockwise in the game's axes, which the
  // left-handed view turns clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const Visible& v : opaque) drawOne(*v.item, view, settings, frustum, timeSeconds);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Visible& v : transparent) drawOne(*v.item, view, settings, frustum, timeSeconds);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  stats.meshesDrawn += static_cast<int>(opaque.size() + transparent.size());
}

void ScenePass::setObjectUniforms(const MeshDraw& item, double timeSeconds) {
  const Material& m = *item.renderer->material;
  Shading& shading = gloss(m) > 0.0f ? glossy_ : matte_;
  if (inUse_ != &shading) {
    shading.program.use();
    inUse_ = &shading;
  }
  const Uniforms& u = shading.u;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.objectToWorld)));
  glUniformMatrix4fv(u.objectToWorld, 1, GL_FALSE, glm::value_ptr(item.objectToWorld));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // Scrolling wraps so that long runs keep float precision.
  const Vec2 scroll = m.textureScrollPerSecond * static_cast<float>(std::fmod(timeSeconds, 1000.0));
  glUniform4f(u.uvTransform, m.textureScale.x, m.textureScale.y, scroll.x - std::floor(scroll.x),
              scroll.y - std::floor(scroll.y));
  glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1f(u.unlit, m.unlit ? 1.0f : 0.0f);
  setColor(u.emissive, m.emissive);
  glUniform1f(u.gloss, gloss(m));
  glBindTexture(GL_TEXTURE_2D, cache_.texture(m.mainTexture));
}

void ScenePass::drawOne(const MeshDraw& item, const ViewInfo& view, const RenderSettings& settings,
                        const Frustum& frustum, double timeSeconds) {
  const Material& material = *item.renderer->material;
  const bool ground = GroundShading::shades(material);
  if (ground)
    grounds_.use(material, item.objectToWorld, view, settings, timeSeconds);
  else
    setObjectUniforms(item, timeSeconds);
  const GpuMesh& gpu = cache_.mesh(item.renderer->mesh);
  glBindVertexArray(gpu.vao);
  if (gpu.pieces.empty())
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  else
    drawPieces(gpu, item.objectToWorld, view, frustum);
  if (ground) inUse_ = nullptr;  // the ground shading left its own program in use
}

// Near pieces first, as for whole meshes.
void ScenePass::drawPieces(const GpuMesh& gpu, const glm::mat4& objectToWorld, const ViewInfo& view,
                           const Frustum& frustum) {
  const float scale = maxScale(objectToWorld), shrink = minScale(objectToWorld);
  const Vec3 eyeOS = Vec3(glm::inverse(objectToWorld) * Vec4(view.cameraPositionWS, 1.0f));
  const float pixelsPerRadian = 0.5f * view.viewportHeightPx * view.projection[1][1];
  pieces_.clear();
  for (const GridPiece& piece : gpu.pieces) {
    const Vec3 centre = Vec3(objectToWorld * Vec4(piece.bounds.center(), 1.0f));
    if (frustum.excludes(centre, piece.bounds.radius() * scale)) continue;
    const float distance = distanceTo(piece.bounds, eyeOS);
    if (distance * shrink > hiddenBeyondM_) continue;
    const std::size_t step = stepFor(piece, distance, pixelsPerRadian, kMaxPieceErrorPx);
    pieces_.push_back({distance, piece.firstVertex, piece.steps[step]});
  }
  std::sort(pieces_.begin(), pieces_.end(),
            [](const PieceDraw& a, const PieceDraw& b) { return a.distanceM < b.distanceM; });
  for (const PieceDraw& p : pieces_) {
    pointAtVertices(gpu, p.firstVertex);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.range.count), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(p.range.first * sizeof(std::uint16_t)));
  }
}

}  // namespace plat
