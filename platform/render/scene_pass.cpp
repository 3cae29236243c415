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
#include "platform/render/shadow_pass.h"

namespace plat {

namespace {

// Diffuse light is worked out per vertex: the surfaces are flat faces or
// finely cut ground, where it looks the same as per pixel and costs far less.
// Smooth surfaces are drawn by a build of the program that also carries the
// normal to each pixel for the sun's highlight, as a vertex's would swim; the
// sky's colour (the fog's) shows in them at grazing angles. The rest go
// without it: a software driver stores every carried value of every triangle
// it bins. With shadows, the light carries the sun's share of it in its fourth
// value, for the pixel to take away where the sun is hidden.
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
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#ifdef SHADOWS
out vec4 vLight;
#else
out vec3 vLight;
#endif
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
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * normal.y);
  vec3 sun = uSunColor * diffuse;
  vec3 light = mix(ambient + sun, vec3(1.0), uUnlit) * aColor.rgb;
#ifdef SHADOWS
  const vec3 luma = vec3(0.3, 0.59, 0.11);
  float sunShare = (1.0 - uUnlit) * dot(sun, luma) / max(dot(ambient + sun, luma), 0.0001);
  vLight = vec4(light, sunShare);
#else
  vLight = light;
#endif
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  passShadowCoord(world);
  gl_Position = uViewProjection * world;
}
)";

// With shadows, fog takes the sky's colour in its direction: the horizon's
// low down, the zenith's higher up.
constexpr const char* kFragment = R"(
#ifdef SHADOWS
in vec4 vLight;
#else
in vec3 vLight;
#endif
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
#ifdef SHADOWS
uniform vec3 uFogZenith;
vec3 lightHere() { return vLight.rgb * (1.0 - vLight.a * (1.0 - sunVisible())); }
vec3 airToward(vec3 toEye, float distanceM) {
  return mix(uFogColor, uFogZenith, sqrt(clamp(-toEye.y / max(distanceM, 0.001), 0.0, 1.0)));
}
#else
vec3 lightHere() { return vLight; }
vec3 airToward(vec3 toEye, float distanceM) { return uFogColor; }
#endif
void main() {
  vec4 albedo = texture(uTexture, vUv) * uColor;
  float sunSeen = sunVisible();
  vec3 lit = albedo.rgb * lightHere();
  vec3 toEye = uCameraPosition - vPositionWS;
#ifdef GLOSSY
  vec3 n = normalize(vNormalWS);
  vec3 v = normalize(toEye);
  float facing = max(dot(n, -uSunDirection), 0.0);
  float highlight = pow(max(dot(n, normalize(v - uSunDirection)), 0.0), 4.0 + 252.0 * uGloss * uGloss);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0);
  lit += uGloss * (uSunColor * highlight * step(0.001, facing) * sunSeen + uFogColor * rim * 0.35);
#endif
  lit += uEmissive;
  float distanceM = length(toEye);
  float fog = uFogRange.z * clamp((distanceM - uFogRange.x) / (uFogRange.y - uFogRange.x),
                                  0.0, 1.0);
  fragColor = vec4(mix(lit, airToward(toEye, distanceM), fog), albedo.a);
}
)";

std::string withDefines(const char* shadowGlsl, const char* body, bool shadows, bool glossy) {
  return std::string(shadows ? "#define SHADOWS\n" : "") + (glossy ? "#define GLOSSY\n" : "") +
         shadowGlsl + body;
}

// From this roughness on a surface shows no highlight worth a pixel's cost:
// bark, stone, cloth, tyres.
constexpr float kMatteFromRoughness = 0.75f;

float gloss(const Material& m) {
  return m.unlit ? 0.0f : std::clamp(1.0f - m.roughness / kMatteFromRoughness, 0.0f, 1.0f);
}

// The longest axis decides how far the bounding sphere grows: a scale of (1, 3, 2) gives 3, so a
// stretched mesh is not culled too early.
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

ScenePass::Shading::Shading(GlFlavour flavour, bool shadows, bool glossy)
    : program(flavour, withDefines(ShadowPass::vertexGlsl(), kVertex, shadows, glossy).c_str(),
              withDefines(ShadowPass::fragmentGlsl(), kFragment, shadows, glossy).c_str()),
      shadow(ShadowUniforms::of(program)) {
  const auto at = [this](const char* name) { return program.uniform(name); };
  u = {at("uObjectToWorld"), at("uViewProjection"), at("uNormalMatrix"), at("uUvTransform"),
       at("uColor"),         at("uUnlit"),          at("uSunDirection"), at("uSunColor"),
       at("uSkyAmbient"),    at("uGroundAmbient"),  at("uFogColor"),     at("uFogZenith"),
       at("uFogRange"),      at("uCameraPosition"), at("uEmissive"),     at("uGloss")};
}

ScenePass::ScenePass(GlFlavour flavour, GpuCache& cache)
    : cache_(cache), flavour_(flavour), grounds_(flavour, cache) {}

// Each is built when first drawn with: a program costs the driver memory, and
// a game on low quality never draws shadows.
const ScenePass::Shading& ScenePass::shading(bool shadows, bool glossy) {
  auto& slot = shadings_[(shadows ? 2 : 0) + (glossy ? 1 : 0)];
  if (!slot) slot = std::make_unique<Shading>(flavour_, shadows, glossy);
  return *slot;
}

void ScenePass::setFrameUniforms(const Shading& shading, const ViewInfo& view,
                                 const RenderSettings& s, const SceneLighting& lighting) {
  shading.program.use();
  const Uniforms& u = shading.u;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  const Vec3 sun = glm::normalize(s.sunDirectionWS);
  glUniform3f(u.sunDirection, sun.x, sun.y, sun.z);
  setColor(u.sunColor, s.sunColor);
  setColor(u.skyAmbient, s.skyAmbientColor);
  setColor(u.groundAmbient, s.groundAmbientColor);
  setColor(u.fogColor, s.fogColor);
  setColor(u.fogZenith, lighting.skyGradient ? s.zenithColor : s.fogColor);
  glUniform3f(u.fogRange, s.fogStartM, std::max(s.fogEndM, s.fogStartM + 0.01f),
              s.fog ? 1.0f : 0.0f);
  glUniform3f(u.cameraPosition, view.cameraPositionWS.x, view.cameraPositionWS.y,
              view.cameraPositionWS.z);
  if (lighting.shadow) lighting.shadow->bindTo(shading.shadow);
}

void ScenePass::draw(const DrawList& list, const ViewInfo& view, const RenderSettings& settings,
                     double timeSeconds, DrawStats& stats, const SceneLighting& lighting) {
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

  matte_ = &shading(lighting.shadow != nullptr, false);
  glossy_ = &shading(lighting.shadow != nullptr, true);
  setFrameUniforms(*glossy_, view, settings, lighting);
  setFrameUniforms(*matte_, view, settings, lighting);
  inUse_ = matte_;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Outward faces wind counter-clockwise in the game's axes, which the
  // left-handed view turns clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const Visible& v : opaque) drawOne(*v.item, view, settings, lighting, frustum, timeSeconds);
  if (lighting.afterOpaque) {
    lighting.afterOpaque();
    inUse_ = nullptr;
    glEnable(GL_CULL_FACE);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Visible& v : transparent)
    drawOne(*v.item, view, settings, lighting, frustum, timeSeconds);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  stats.meshesDrawn += static_cast<int>(opaque.size() + transparent.size());
}

void ScenePass::setObjectUniforms(const MeshDraw& item, double timeSeconds) {
  const Material& m = *item.renderer->material;
  const Shading& shading = gloss(m) > 0.0f ? *glossy_ : *matte_;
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
                        const SceneLighting& lighting, const Frustum& frustum, double timeSeconds) {
  const Material& material = *item.renderer->material;
  const bool ground = GroundShading::shades(material);
  if (ground)
    grounds_.use(material, item.objectToWorld, view, settings, lighting, timeSeconds);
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
