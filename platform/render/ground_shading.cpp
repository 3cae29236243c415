/*
 * Holds the GLSL for grounds and sheets and sets the uniforms for one draw at a time. use() picks
 * a program by the material's look and by whether there is a shadow map, makes it current, then
 * fills the shared uniforms before those of the ground or sheet. Programs are built on first use
 * and kept in slots, because road, ruts, lines and shadows are fixed in the shader text. The grain
 * or sheet texture is bound without selecting a unit, so unit 0 has to be active by then; the
 * route map goes to unit 1.
 */
#include "platform/render/ground_shading.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/material.h"
#include "platform/render/scene_pass.h"

namespace plat {

namespace {

// Both programs light per vertex, as the scene pass does. The ground works
// out per vertex all it can: its layers' blend, its fog, and where it lies
// against the road (the road's field is smooth, so it interpolates well), and
// hands on few numbers: a software renderer pays for each one a triangle.
// Ambient light is the ground's below and the sky's above, blended as a face
// turns; with shadows the sun's share is what the map hides.
constexpr const char* kCommonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uObjectToWorld;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uSunDirection;
uniform vec3 uFogRange;
uniform vec3 uCameraPosition;
vec3 worldNormal() {
  return normalize(uNormalMatrix * aNormal);
}
float sunlit(vec3 normal) {
  return max(dot(normal, -uSunDirection), 0.0);
}
float skyShare(vec3 normal) {
  return 0.5 + 0.5 * normal.y;
}
float fogAt(vec3 world) {
  return uFogRange.z * clamp((distance(world, uCameraPosition) - uFogRange.x)
                             / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
)";

// The three weights sum to 1, and steep ground keeps at most 0.3 of the high layer, so cliffs show
// through the snow. The grain formula is split so that the fragment shader needs only one dot
// product: with strength 0.5, vTint.a is 0.5 and vGrainMix is 1 on the layer's channel, so a grain
// of 0.75 gives 1.25, the same as 1 + 0.5 × (2 × 0.75 - 1). The route map is read with an explicit
// level because a vertex shader has no derivatives to choose one from.
constexpr const char* kGroundVertex = R"(
uniform vec4 uLayerRanges;
uniform vec4 uBase, uSlope, uHigh;
uniform vec4 uBaseChannel, uSlopeChannel, uHighChannel;
uniform sampler2D uRouteMap;
uniform vec4 uRouteMapTransform;
uniform vec4 uRouteShape;
out vec4 vUvFogSun;
out vec4 vTint;
out vec4 vGrainMix;
out float vSky;
#ifdef ROAD
out vec2 vRoute;
#endif
void main() {
  vec4 world = uObjectToWorld * vec4(aPosition, 1.0);
  vec3 n = worldNormal();
  // A patchiness per grid point breaks up the tiling and the layers' borders.
  float patchy = fract(fract(dot(world.xz, vec2(0.0671, 0.00584))) * 52.983);
  float wander = (patchy - 0.5) * (uLayerRanges.w - uLayerRanges.z);
  float steep = smoothstep(uLayerRanges.x, uLayerRanges.y, 1.0 - n.y);
  float high = smoothstep(uLayerRanges.z, uLayerRanges.w, world.y + wander) * (1.0 - 0.7 * steep);
  vec3 w = vec3((1.0 - steep) * (1.0 - high), steep * (1.0 - high), high);
  // Each layer's colour times (1 + its grain strength × (2 × its grain - 1)), blended.
  vTint.rgb = (w.x * uBase.rgb + w.y * uSlope.rgb + w.z * uHigh.rgb) * (0.92 + 0.16 * patchy);
  vTint.a = 1.0 - dot(w, vec3(uBase.a, uSlope.a, uHigh.a));
  vGrainMix = 2.0 * (w.x * uBase.a * uBaseChannel + w.y * uSlope.a * uSlopeChannel +
                     w.z * uHigh.a * uHighChannel);
  vUvFogSun = vec4(aUv, fogAt(world.xyz), sunlit(n));
  vSky = skyShare(n);
  passShadowCoord(world);
#ifdef ROAD
  vRoute = textureLod(uRouteMap, (world.xz - uRouteMapTransform.xy) * uRouteMapTransform.zw, 0.0).rg;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Each kind of road is a program of its own, as a software renderer runs
// every line of a shader for every pixel, whatever a condition says.
constexpr const char* kGroundFragment = R"(
in vec4 vUvFogSun;
in vec4 vTint;
in vec4 vGrainMix;
in float vSky;
uniform sampler2D uGrain;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient, uGroundAmbient;
uniform vec3 uFogColor;
#ifdef ROAD
in vec2 vRoute;
uniform vec4 uRoad, uRoadChannel;
uniform vec4 uRouteShape;
uniform vec4 uRuts;
uniform vec4 uEdgeLine;
#endif
out vec4 fragColor;
void main() {
  vec4 grain = texture(uGrain, vUvFogSun.xy);
  vec3 ground = vTint.rgb * (vTint.a + dot(grain, vGrainMix));
#ifdef ROAD
  // Straight ramps of fixed widths: a software renderer pays for every step
  // here on every pixel of the ground, near the road or not.
  float off = abs(vRoute.x);
  float roadGrain = 2.0 * dot(grain, uRoadChannel) - 1.0;
  float band = clamp((uRouteShape.x + uRouteShape.y * roadGrain - off - vRoute.y * uRouteShape.w) *
                     1.5 + 0.5, 0.0, 1.0);
  vec3 road = uRoad.rgb * (1.0 + uRoad.a * roadGrain);
#ifdef RUTS
  road *= 1.0 - uRuts.z * clamp((uRuts.w - abs(abs(off - uRuts.x) - uRuts.y)) * 6.0, 0.0, 1.0);
#endif
#ifdef LINES
  road = mix(road, uEdgeLine.rgb, uEdgeLine.a * clamp((0.15 - abs(off - uRouteShape.z)) * 12.0,
                                                      0.0, 1.0));
#endif
  ground = mix(ground, road, band);
#endif
  vec3 light = mix(uGroundAmbient, uSkyAmbient, vSky) + uSunColor * (vUvFogSun.w * sunVisible());
  fragColor = vec4(mix(ground * light, uFogColor, vUvFogSun.z), 1.0);
}
)";

// Ambient light and the sun's share travel apart in vLight, so that a shadow dims only the sun.
// The world position goes along because the shore is worked out from it and not from the texture
// coordinates.
constexpr const char* kSheetVertex = R"(
uniform vec3 uSkyAmbient, uGroundAmbient;
out vec4 vLight;
out vec2 vUv;
out vec3 vPositionWS;
out float vFog;
void main() {
  vec4 world = uObjectToWorld * vec4(aPosition, 1.0);
  vPositionWS = world.xyz;
  vec3 n = worldNormal();
  vLight = vec4(mix(uGroundAmbient, uSkyAmbient, skyShare(n)), sunlit(n));
  vFog = fogAt(world.xyz);
  vUv = aUv;
  passShadowCoord(world);
  gl_Position = uViewProjection * world;
}
)";

// q runs from -1 to 1 across the sheet, and r is its fourth-power length: 1 at the middle of a
// side but about 1.19 at a corner, which rounds the corners off. The rim rises from r = 0.74, is
// full from 0.82 to 0.86 and is gone by 0.94, while the whole sheet fades out between 0.86 and
// 0.98. Taking the larger of the two alphas keeps the rim visible on a nearly clear sheet. The
// second ripple sample is scaled by 1.37 so that the two tilings do not line up.
constexpr const char* kSheetFragment = R"(
in vec4 vLight;
in vec2 vUv;
in vec3 vPositionWS;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec4 uColor;
uniform vec4 uScroll;
uniform vec4 uSheet;
uniform vec4 uRim;
out vec4 fragColor;
void main() {
  // A rounded square, its shore wavering, fading out at its edge.
  vec2 q = (vPositionWS.xz - uSheet.xy) * uSheet.z;
  vec2 q2 = q * q;
  float r = sqrt(sqrt(q2.x * q2.x + q2.y * q2.y)) + 0.05 * sin(7.0 * q.x) * sin(6.0 * q.y);
  vec4 ripples = 0.5 * (texture(uTexture, vUv + uScroll.xy) +
                        texture(uTexture, vUv * 1.37 + uScroll.zw));
  vec4 albedo = ripples * uColor;
  float rim = uRim.a * (smoothstep(0.74, 0.82, r) - smoothstep(0.86, 0.94, r));
  albedo.rgb = mix(albedo.rgb, uRim.rgb, rim);
  float shore = 1.0 - smoothstep(0.86, 0.98, r);
  vec3 light = vLight.rgb + uSunColor * (vLight.a * sunVisible());
  fragColor = vec4(mix(albedo.rgb * light, uFogColor, vFog), max(albedo.a, rim) * shore);
}
)";

// The order matters: defines must precede the text they switch, and the body calls passShadowCoord
// and the common helpers, so both go ahead of it.
std::string vertex(const std::string& defines, const char* body) {
  return defines + ShadowPass::vertexGlsl() + kCommonVertex + body;
}

std::string fragment(const std::string& defines, const char* body) {
  return defines + ShadowPass::fragmentGlsl() + body;
}

// The bodies here do not test SHADOWS themselves; they call passShadowCoord and sunVisible either
// way.
const char* shadowDefine(bool shadows) {
  return shadows ? "#define SHADOWS\n" : "";
}

// The fourth component carries the grain strength, which the shaders read as uBase.a and the like;
// the tint's own alpha is not passed on.
void setLook(GLint location, const GroundLayer& layer) {
  glUniform4f(location, layer.tint.r, layer.tint.g, layer.tint.b, layer.grain);
}

void setVec4(GLint location, Vec4 v) {
  glUniform4f(location, v.x, v.y, v.z, v.w);
}

void setColor(GLint location, Color c) {
  glUniform4f(location, c.r, c.g, c.b, c.a);
}

constexpr float kEdgeLineInsetM = 0.55f;
constexpr float kRutHalfWidthM = 0.3f;  // to the middle of its soft edge

// The shader's measure of slope, 1 - normal.y: 0 when flat, 1 when vertical. The default 25 and 38
// degrees become about 0.094 and 0.212.
float steepness(float degrees) {
  return 1.0f - std::cos(glm::radians(degrees));
}

// Scrolling wraps so that long runs keep float precision.
Vec2 scrolled(Vec2 perSecond, double timeSeconds) {
  // The remainder is taken in double, before narrowing to float. Dropping whole tiles leaves a
  // repeating texture unchanged and brings negative offsets into range too: -0.3 becomes 0.7. A
  // rate of 0.03 covers 30 whole tiles in 1000 seconds, so it wraps without a jump.
  const Vec2 s = perSecond * static_cast<float>(std::fmod(timeSeconds, 1000.0));
  return s - glm::floor(s);
}

}  // namespace

// Keeps a reference to the cache, which must therefore outlive this object. No program is built
// yet.
GroundShading::GroundShading(GlFlavour flavour, GpuCache& cache)
    : flavour_(flavour), cache_(cache) {}

GroundShading::~GroundShading() = default;

// common is read from the linked program, so program has to stay declared before it in the struct:
// members are initialised in order of declaration.
GroundShading::SheetProgram::SheetProgram(GlFlavour flavour, bool shadows)
    : program(flavour, vertex(shadowDefine(shadows), kSheetVertex).c_str(),
              fragment(shadowDefine(shadows), kSheetFragment).c_str()),
      common(commonOf(program)) {
  const GlProgram& p = program;
  // Filled by position: the order must match the fields of SheetUniforms, and as they are all
  // GLint the compiler would not notice a swap.
  u = {p.uniform("uTexture"), p.uniform("uColor"), p.uniform("uScroll"), p.uniform("uSheet"),
       p.uniform("uRim")};
}

GroundShading::GroundProgram::GroundProgram(GlFlavour flavour, const std::string& defines)
    : program(flavour, vertex(defines, kGroundVertex).c_str(),
              fragment(defines, kGroundFragment).c_str()),
      common(commonOf(program)) {
  const GlProgram& g = program;
  u = {g.uniform("uLayerRanges"),  g.uniform("uBase"),
       g.uniform("uSlope"),        g.uniform("uHigh"),
       g.uniform("uRoad"),         g.uniform("uBaseChannel"),
       g.uniform("uSlopeChannel"), g.uniform("uHighChannel"),
       g.uniform("uRoadChannel"),  g.uniform("uRouteMapTransform"),
       g.uniform("uRouteShape"),   g.uniform("uRuts"),
       g.uniform("uEdgeLine"),     g.uniform("uGrain"),
       g.uniform("uRouteMap")};
}

// Made the first time a ground of that kind is drawn.
GroundShading::GroundProgram& GroundShading::groundProgram(const GroundLook& look, bool shadows) {
  const RouteBand& route = look.route;
  const bool road = route.halfWidthM > 0.0f && look.routeMap.distance;
  // The slot number doubles as a set of flags: 1 road, 2 ruts, 4 lines, 8 shadows. A shadowed road
  // with ruts but no lines is 8 + 1 + 2 = 11. Ruts and lines count only with a road, and the
  // highest value, 15, is the last of the 16 slots.
  const int kind =
      (shadows ? 8 : 0) +
      (!road ? 0 : 1 + (route.rutStrength > 0.0f ? 2 : 0) + (route.edgeLine.a > 0.0f ? 4 : 0));
  auto& slot = grounds_[static_cast<std::size_t>(kind)];
  if (!slot) {
    std::string defines = shadowDefine(shadows);
    if (road) defines += "#define ROAD\n";
    if (kind & 2) defines += "#define RUTS\n";
    if (kind & 4) defines += "#define LINES\n";
    slot = std::make_unique<GroundProgram>(flavour_, defines);
  }
  return *slot;
}

// use() relies on this being true: it takes any material without a ground look to have a sheet
// look. With both set, the ground wins.
bool GroundShading::shades(const Material& material) {
  return material.ground || material.sheet;
}

GroundShading::SheetProgram& GroundShading::sheetProgram(bool shadows) {
  auto& slot = sheets_[shadows ? 1 : 0];
  if (!slot) slot = std::make_unique<SheetProgram>(flavour_, shadows);
  return *slot;
}

GroundShading::Common GroundShading::commonOf(const GlProgram& p) {
  return {p.uniform("uObjectToWorld"),  p.uniform("uViewProjection"), p.uniform("uNormalMatrix"),
          p.uniform("uSunDirection"),   p.uniform("uSunColor"),       p.uniform("uSkyAmbient"),
          p.uniform("uGroundAmbient"),  p.uniform("uFogColor"),       p.uniform("uFogRange"),
          p.uniform("uCameraPosition"), ShadowUniforms::of(p)};
}

void GroundShading::setCommon(const Common& u, const glm::mat4& objectToWorld, const ViewInfo& view,
                              const RenderSettings& s, const SceneLighting& lighting) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
  // needs an invertible matrix, so no axis may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(objectToWorld)));
  glUniformMatrix4fv(u.objectToWorld, 1, GL_FALSE, glm::value_ptr(objectToWorld));
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // Points the way the light travels, as the shader negates it before comparing it with the
  // normal. It must not have zero length.
  const Vec3 sun = glm::normalize(s.sunDirectionWS);
  glUniform3f(u.sunDirection, sun.x, sun.y, sun.z);
  glUniform3f(u.sunColor, s.sunColor.r, s.sunColor.g, s.sunColor.b);
  glUniform3f(u.skyAmbient, s.skyAmbientColor.r, s.skyAmbientColor.g, s.skyAmbientColor.b);
  glUniform3f(u.groundAmbient, s.groundAmbientColor.r, s.groundAmbientColor.g,
              s.groundAmbientColor.b);
  glUniform3f(u.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  // The shader divides by end minus start, so an end at or before the start is moved just past it:
  // 50 and 50 become 50 and 50.01. The third number switches the fog off by multiplying it by 0.
  glUniform3f(u.fogRange, s.fogStartM, std::max(s.fogEndM, s.fogStartM + 0.01f),
              s.fog ? 1.0f : 0.0f);
  glUniform3f(u.cameraPosition, view.cameraPositionWS.x, view.cameraPositionWS.y,
              view.cameraPositionWS.z);
  if (lighting.shadow) lighting.shadow->bindTo(u.shadow);
}

void GroundShading::use(const Material& material, const glm::mat4& objectToWorld,
                        const ViewInfo& view, const RenderSettings& settings,
                        const SceneLighting& lighting, double timeSeconds) {
  // The same pointer decides here which program is used and in setCommon whether a shadow map is
  // bound, so the two agree.
  const bool shadows = lighting.shadow != nullptr;
  if (material.ground) {
    GroundProgram& ground = groundProgram(*material.ground, shadows);
    // glUniform calls write to the current program, so this must come before the setters.
    ground.program.use();
    setCommon(ground.common, objectToWorld, view, settings, lighting);
    setGround(ground.u, *material.ground);
  } else {
    SheetProgram& sheet = sheetProgram(shadows);
    sheet.program.use();
    setCommon(sheet.common, objectToWorld, view, settings, lighting);
    setSheet(sheet.u, material, timeSeconds);
  }
}

void GroundShading::setGround(const GroundUniforms& g, const GroundLook& look) {
  // The heights are kept apart because smoothstep is undefined for equal or reversed edges. The
  // slope angles go through as given, so the first must be the smaller. The height range also sets
  // how far the snow line wanders: half of it up or down.
  glUniform4f(g.layerRanges, steepness(look.slopeFromDeg), steepness(look.slopeToDeg),
              look.highFromM, std::max(look.highToM, look.highFromM + 0.01f));
  setLook(g.base, look.base);
  setLook(g.slope, look.slope);
  setLook(g.high, look.high);
  setVec4(g.baseChannel, look.base.grainChannel);
  setVec4(g.slopeChannel, look.slope.grainChannel);
  setVec4(g.highChannel, look.high.grainChannel);
  glUniform1i(g.grain, 0);
  glBindTexture(GL_TEXTURE_2D, cache_.texture(look.grain));
  // Only the ROAD variants sample uRouteMap; in the others it is not an active uniform and its
  // location is -1.
  if (g.routeMap < 0) return;  // no road
  // Past the route's ends the band narrows to nothing over the run-out.
  const RouteBand& route = look.route;
  const RouteMap& map = look.routeMap;
  setLook(g.road, route.surface);
  setVec4(g.roadChannel, route.surface.grainChannel);
  // Sizes go over as reciprocals, so they must not be zero. With an origin of (10, 20) and a size
  // of 100 m each way, the point (60, 45) reads the map at (0.5, 0.25).
  glUniform4f(g.routeMapTransform, map.originWS.x, map.originWS.y, 1.0f / map.sizeM.x,
              1.0f / map.sizeM.y);
  // The last number is the half-width lost per metre past the end: 3 m over a 6 m run-out loses
  // 0.5 m each metre. The lower limit of 0.1 avoids dividing by zero when there is no run-out.
  glUniform4f(g.routeShape, route.halfWidthM, route.frayM, route.halfWidthM - kEdgeLineInsetM,
              route.halfWidthM / std::max(route.runOutM, 0.1f));
  // Full strength darkens a rut by 40 percent. A lane offset of 1.75 m with a half-track of 0.85 m
  // puts ruts 0.9 m and 2.6 m from the centre line, mirrored on the other side.
  glUniform4f(g.ruts, route.rutLaneOffsetM, route.rutHalfTrackM, 0.4f * route.rutStrength,
              kRutHalfWidthM);
  setColor(g.edgeLine, route.edgeLine);
  glUniform1i(g.routeMap, 1);
  // Unit 0 is selected again afterwards, since the grain and sheet textures are bound to whichever
  // unit is active.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, cache_.texture(map.distance));
  glActiveTexture(GL_TEXTURE0);
}

void GroundShading::setSheet(const SheetUniforms& u, const Material& m, double timeSeconds) {
  const SheetLook& look = *m.sheet;
  const Vec2 a = scrolled(look.rippleScrollPerSecond, timeSeconds);
  // The second layer drifts roughly across the first, at a slightly different speed, so the
  // ripples do not slide as one sheet: (0.02, 0) gives (0, 0.022).
  const Vec2 b = scrolled(
      Vec2{-0.8f * look.rippleScrollPerSecond.y, 1.1f * look.rippleScrollPerSecond.x}, timeSeconds);
  glUniform4f(u.scroll, a.x, a.y, b.x, b.y);
  // The reciprocal half-size scales distances to the shader's -1 to 1 range, so it must not be
  // zero: on a 4 m half-size, 3 m from the centre becomes 0.75, about where the rim begins.
  glUniform4f(u.sheet, look.centreWS.x, look.centreWS.y, 1.0f / look.halfSizeM, 0.0f);
  setColor(u.rim, look.rim);
  setColor(u.color, m.color);
  glUniform1i(u.texture, 0);
  glBindTexture(GL_TEXTURE_2D, cache_.texture(m.mainTexture));
}

}  // namespace plat
