// The programs for grounds and the sheets lying on them (materials with a
// ground or sheet look): layered, road-banded ground and rounded water or mud.
// The scene pass hands such a mesh here for its program and uniforms, then
// draws its triangles as for any other mesh.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_pass.h"

namespace plat {

struct Material;
struct ViewInfo;
struct GroundLook;
struct SceneLighting;

class GroundShading {
 public:
  GroundShading(GlFlavour flavour, GpuCache& cache);
  ~GroundShading();

  static bool shades(const Material& material);
  // Makes the material's program current with every uniform it reads; the
  // caller's program must be made current again afterwards.
  void use(const Material& material, const glm::mat4& objectToWorld, const ViewInfo& view,
           const RenderSettings& settings, const SceneLighting& lighting, double timeSeconds);

 private:
  struct Common {
    GLint objectToWorld, viewProjection, normalMatrix, sunDirection, sunColor, skyAmbient,
        groundAmbient, fogColor, fogRange, cameraPosition;
    ShadowUniforms shadow;
  };
  struct GroundUniforms {
    GLint layerRanges, base, slope, high, road, baseChannel, slopeChannel, highChannel, roadChannel,
        routeMapTransform, routeShape, ruts, edgeLine, grain, routeMap;
  };
  struct SheetUniforms {
    GLint texture, color, scroll, sheet, rim;
  };
  // A ground without a road, or with one, its ruts, its lines, or both; each
  // with shadows or without.
  struct GroundProgram {
    GroundProgram(GlFlavour flavour, const std::string& defines);
    GlProgram program;
    Common common;
    GroundUniforms u{};
  };
  struct SheetProgram {
    SheetProgram(GlFlavour flavour, bool shadows);
    GlProgram program;
    Common common;
    SheetUniforms u{};
  };
  static Common commonOf(const GlProgram& program);
  static void setCommon(const Common& u, const glm::mat4& objectToWorld, const ViewInfo& view,
                        const RenderSettings& s, const SceneLighting& lighting);
  GroundProgram& groundProgram(const GroundLook& look, bool shadows);
  SheetProgram& sheetProgram(bool shadows);
  void setGround(const GroundUniforms& u, const GroundLook& look);
  void setSheet(const SheetUniforms& u, const Material& m, double timeSeconds);

  GlFlavour flavour_;
  GpuCache& cache_;
  std::array<std::unique_ptr<GroundProgram>, 16> grounds_;
  std::array<std::unique_ptr<SheetProgram>, 2> sheets_;
};

}  // namespace plat
