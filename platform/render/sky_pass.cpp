/*
 * Draws the sky as one screen-covering triangle that is coloured by the direction of each pixel's
 * view ray. The constructor bakes a cloud texture from several octaves of wrapped noise, and each
 * draw turns the view, the light settings and the time into uniforms. The triangle is tested
 * against the depth that earlier meshes left, so the opaque ones must already be drawn and the
 * rest of the depth buffer cleared to 1.
 */
#include "platform/render/sky_pass.h"

#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/scene_pass.h"

namespace plat {

namespace {

// One triangle over the whole screen, at the far plane.
constexpr const char* kVertex = R"(
uniform mat4 uClipToWorld;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uClipToWorld * vec4(corner, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPosition;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The square root brings the zenith colour in early: at up 0.25 the mix is already half. Below the
// horizon up is 0, so no clouds show, and the added 0.12 keeps the cloud division finite there.
// uSunDirection is the way the light travels, hence the minus sign. Cloud cover hides the disc but
// not the two wider glows.
constexpr const char* kFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uCloudOffset;
uniform sampler2D uClouds;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uZenith, sqrt(up));
  // Clouds on a plane overhead, thinning towards the horizon.
  vec2 uv = d.xz / (up + 0.12) * 0.18 + uCloudOffset;
  float cover = smoothstep(0.48, 0.78, texture(uClouds, uv).r) * smoothstep(0.0, 0.25, up);
  vec3 cloud = mix(uHorizon, vec3(1.0), 0.7) * mix(vec3(0.9), uSunColor, 0.3);
  sky = mix(sky, cloud, cover * 0.85);
  float toSun = max(dot(d, -uSunDirection), 0.0);
  float disc = smoothstep(0.99955, 0.99975, toSun);
  sky += uSunColor * (disc * (1.0 - cover) + 0.35 * pow(toSun, 180.0) + 0.12 * pow(toSun, 12.0));
  fragColor = vec4(sky, 1.0);
}
)";

constexpr int kCloudTexturePx = 128;
constexpr std::uint32_t kCloudSeed = 11;
constexpr float kCloudDriftPerSecond = 0.004f;

void setColor(GLint location, Color c) {
  glUniform3f(location, c.r, c.g, c.b);
}

// Value noise on a lattice of `cells` across, wrapping at the edges.
std::vector<float> latticeNoise(int sizePx, int cells, std::minstd_rand& random) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<float> lattice(static_cast<std::size_t>(cells * cells));
  for (float& v : lattice) v = unit(random);
  const auto value = [&](int x, int y) {
    // The modulo makes the far edge reuse the first row and column, which lets the noise tile.
    return lattice[static_cast<std::size_t>((y % cells) * cells + (x % cells))];
  };
  std::vector<float> out(static_cast<std::size_t>(sizePx * sizePx));
  const float cellPx = static_cast<float>(sizePx) / static_cast<float>(cells);
  for (int y = 0; y < sizePx; ++y)
    for (int x = 0; x < sizePx; ++x) {
      // With 128 px and 4 cells a cell is 32 px, so x = 112 gives fx 3.5: halfway between column 3
      // and column 4, which wraps to 0.
      const float fx = static_cast<float>(x) / cellPx, fy = static_cast<float>(y) / cellPx;
      const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
      const float tx = glm::smoothstep(0.0f, 1.0f, fx - static_cast<float>(x0));
      const float ty = glm::smoothstep(0.0f, 1.0f, fy - static_cast<float>(y0));
      const float top = glm::mix(value(x0, y0), value(x0 + 1, y0), tx);
      const float bottom = glm::mix(value(x0, y0 + 1), value(x0 + 1, y0 + 1), tx);
      out[static_cast<std::size_t>(y * sizePx + x)] = glm::mix(top, bottom, ty);
    }
  return out;
}

}  // namespace

std::shared_ptr<Texture> cloudTexture(int sizePx, std::uint32_t seed) {
  std::minstd_rand random(seed);
  std::vector<float> cover(static_cast<std::size_t>(sizePx * sizePx), 0.0f);
  float weight = 0.5f, total = 0.0f;
  // For 128 px this adds lattices of 4, 8, 16 and 32 cells at weights 0.5, 0.25, 0.125 and 0.0625,
  // a total of 0.9375 that is divided out below. sizePx must be at least 16 for one octave to run
  // and the total to be above zero.
  for (int cells = 4; cells <= sizePx / 4; cells *= 2, weight *= 0.5f) {
    const std::vector<float> octave = latticeNoise(sizePx, cells, random);
    for (std::size_t i = 0; i < cover.size(); ++i) cover[i] += octave[i] * weight;
    total += weight;
  }
  std::vector<std::uint8_t> rgba;
  rgba.reserve(cover.size() * 4);
  for (float c : cover) {
    const auto v = static_cast<std::uint8_t>(std::lround(255.0f * c / total));
    rgba.insert(rgba.end(), {v, v, v, 255});
  }
  return Texture::fromPixels(sizePx, sizePx, std::move(rgba));
}

// The uniform locations are read from program_, so it must stay declared before them: members are
// initialised in the order of their declaration.
SkyPass::SkyPass(GlFlavour flavour, GpuCache& cache)
    : cache_(cache),
      program_(flavour, kVertex, kFragment),
      clipToWorld_(program_.uniform("uClipToWorld")),
      cameraPosition_(program_.uniform("uCameraPosition")),
      horizon_(program_.uniform("uHorizon")),
      zenith_(program_.uniform("uZenith")),
      sunDirection_(program_.uniform("uSunDirection")),
      sunColor_(program_.uniform("uSunColor")),
      cloudOffset_(program_.uniform("uCloudOffset")),
      clouds_(cloudTexture(kCloudTexturePx, kCloudSeed)) {
  // The corners come from gl_VertexID alone, but a core profile still needs some vertex array
  // bound to draw.
  glGenVertexArrays(1, &emptyVertexArray_);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

void SkyPass::draw(const ViewInfo& view, const RenderSettings& s, double timeSeconds) {
  program_.use();
  const glm::mat4 clipToWorld = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(clipToWorld_, 1, GL_FALSE, glm::value_ptr(clipToWorld));
  glUniform3f(cameraPosition_, view.cameraPositionWS.x, view.cameraPositionWS.y,
              view.cameraPositionWS.z);
  setColor(horizon_, s.fogColor);
  setColor(zenith_, s.zenithColor);
  const Vec3 sun = glm::normalize(s.sunDirectionWS);
  glUniform3f(sunDirection_, sun.x, sun.y, sun.z);
  setColor(sunColor_, s.sunColor);
  // Wraps so that long runs keep float precision; the texture tiles.
  const auto drift = static_cast<float>(std::fmod(timeSeconds * kCloudDriftPerSecond, 1.0));
  glUniform2f(cloudOffset_, drift, 0.3f * drift);
  // uClouds is not set here, and a sampler uniform starts at 0, so the clouds have to be on unit
  // 0.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_.texture(clouds_));
  glEnable(GL_DEPTH_TEST);
  // The triangle's depth equals the cleared value, 1, so GL_LESS would reject it even where
  // nothing was drawn.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Puts back the depth comparison and depth writes; blending and culling stay off for whatever
  // draws next.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace plat
