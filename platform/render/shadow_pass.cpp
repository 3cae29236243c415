#include "platform/render/shadow_pass.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_pass.h"

namespace plat {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uObjectToWorld;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * (uObjectToWorld * vec4(aPosition, 1.0));
}
)";

constexpr const char* kFragment = R"(
void main() {}
)";

// The map's coordinates are affine in the world position, so they are worked
// out per vertex and come to each pixel exact. Near the map's border the
// shadow fades out rather than stopping at a line.
constexpr const char* kLookupVertex = R"(
#ifdef SHADOWS
uniform mat4 uWorldToShadow;
out vec3 vShadowCoord;
void passShadowCoord(vec4 world) { vShadowCoord = (uWorldToShadow * world).xyz; }
#else
void passShadowCoord(vec4 world) {}
#endif
)";

// One tap: the map compares and blends its four nearest texels, so edges come soft.
constexpr const char* kLookupFragment = R"(
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
in vec3 vShadowCoord;
float sunVisible() {
  vec2 edge = abs(vShadowCoord.xy - 0.5) * 2.0;
  float outside = smoothstep(0.85, 1.0, max(edge.x, edge.y));
  return mix(texture(uShadowMap, vShadowCoord), 1.0, outside);
}
#else
float sunVisible() { return 1.0; }
#endif
)";

// Pushes depths away from the sun by the slope of each face, so that a lit
// face does not shadow itself in stripes.
constexpr float kSlopeOffset = 2.0f, kUnitsOffset = 4.0f;

// From clip space (-1..1) to texture space (0..1).
const glm::mat4 kClipToTexture =
    glm::translate(glm::mat4(1.0f), Vec3(0.5f)) * glm::scale(glm::mat4(1.0f), Vec3(0.5f));

float maxScale(const glm::mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

ShadowUniforms ShadowUniforms::of(const GlProgram& program) {
  return {program.uniform("uWorldToShadow"), program.uniform("uShadowMap")};
}

const char* ShadowPass::vertexGlsl() {
  return kLookupVertex;
}

const char* ShadowPass::fragmentGlsl() {
  return kLookupFragment;
}

void ShadowPass::bindTo(const ShadowUniforms& u) const {
  glUniformMatrix4fv(u.worldToShadow, 1, GL_FALSE, glm::value_ptr(worldToMap_));
  glUniform1i(u.map, kTextureUnit);
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glActiveTexture(GL_TEXTURE0);
}

ShadowPass::ShadowPass(GlFlavour flavour, GpuCache& cache, ShadowTuning tuning)
    : cache_(cache), tuning_(tuning), program_(flavour, kVertex, kFragment) {
  objectToWorld_ = program_.uniform("uObjectToWorld");
  viewProjection_ = program_.uniform("uViewProjection");
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, tuning_.sizePx, tuning_.sizePx, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Compared as it is sampled, four texels blended: soft edges at the price of one tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

ShadowPass::~ShadowPass() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
}

glm::mat4 ShadowPass::sunViewProjection(const ViewInfo& view, const RenderSettings& s) const {
  Vec3 ahead{view.cameraForwardWS.x, 0.0f, view.cameraForwardWS.z};
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3{0.0f, 0.0f, 1.0f};
  const Vec3 centre = view.cameraPositionWS + ahead * tuning_.aheadM;
  const Vec3 sun = glm::normalize(s.sunDirectionWS);
  const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{0.0f, 1.0f, 0.0f};
  const float half = tuning_.halfExtentM, depth = tuning_.depthRangeM;
  const glm::mat4 sunView = glm::lookAt(centre - sun * (0.5f * depth), centre, up);
  glm::mat4 projection = glm::ortho(-half, half, -half, half, 0.0f, depth);
  // The world's origin lands on a texel corner, whatever the centre.
  const Vec4 origin = projection * sunView * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const float texelsPerUnit = 0.5f * static_cast<float>(tuning_.sizePx);
  const Vec2 texels = Vec2(origin) * texelsPerUnit;
  const Vec2 shift = (glm::round(texels) - texels) / texelsPerUnit;
  projection = glm::translate(glm::mat4(1.0f), Vec3(shift, 0.0f)) * projection;
  return projection * sunView;
}

void ShadowPass::draw(const DrawList& list, const ViewInfo& view, const RenderSettings& settings) {
  if (!ready_) return;
  const glm::mat4 sunViewProjection = this->sunViewProjection(view, settings);
  worldToMap_ = kClipToTexture * sunViewProjection;
  GLint bound = 0, viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, tuning_.sizePx, tuning_.sizePx);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin parts (banners, leaves) have one side only
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kSlopeOffset, kUnitsOffset);
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(sunViewProjection));
  const Frustum sunFrustum(sunViewProjection);
  for (const MeshDraw& item : list.meshes) {
    if (item.renderer->material->transparent) continue;
    const GpuMesh& gpu = cache_.mesh(item.renderer->mesh);
    // Ground cut in pieces only takes shadows: its hills would cost the whole map's area.
    if (!gpu.pieces.empty()) continue;
    const Bounds b = item.renderer->mesh->bounds();
    const Vec3 centre = Vec3(item.objectToWorld * Vec4(b.center(), 1.0f));
    if (sunFrustum.excludes(centre, b.radius() * maxScale(item.objectToWorld))) continue;
    glUniformMatrix4fv(objectToWorld_, 1, GL_FALSE, glm::value_ptr(item.objectToWorld));
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace plat
