// Particles as camera-facing soft discs, and lines and arrows as
// camera-facing ribbons; both built on the CPU each frame into one stream.
#pragma once

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl_program.h"
#include "platform/render/scene_pass.h"
#include "platform/render/vertex_stream.h"

namespace plat {

struct EffectVertex {
  Vec3 positionWS;
  Vec2 corner;  // -1..1 across a particle; 0 for solid lines
  Color color;
};

class EffectsPass {
 public:
  explicit EffectsPass(GlFlavour flavour);
  EffectsPass(const EffectsPass&) = delete;
  EffectsPass& operator=(const EffectsPass&) = delete;

  void draw(const DrawList& list, const ViewInfo& view, DrawStats& stats);

 private:
  void addParticles(const ParticleSystem& system, const ViewInfo& view);
  void addLine(const LineDraw& line, const ViewInfo& view);
  void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, bool round);
  void flush(const ViewInfo& view);

  GlProgram program_;
  GLint viewProjection_ = -1;
  VertexStream stream_;
  std::vector<EffectVertex> vertices_;
};

}  // namespace plat
