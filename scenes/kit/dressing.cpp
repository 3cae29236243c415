/*
 * Works out where dressing goes and then draws it. dressingSpots makes a plain list without
 * creating any object, seeded props first and checkpoint flags after them; addDressing places a
 * model for each entry and merges them under one object. The seeded props share one number
 * sequence, so the order of kinds and draws decides where they land.
 */
#include "scenes/kit/dressing.h"

#include <algorithm>
#include <cmath>

#include "platform/render/model.h"
#include "scenes/kit/corridor_path.h"
#include "scenes/kit/model_batch.h"
#include "scenes/kit/spot_sequence.h"

using namespace plat;

namespace kit {
namespace {

constexpr float kClearanceMarginM = 1.5f;
constexpr float kFlagBesidePostM = 1.2f;  // out from each gate post
constexpr float kSignTowardRoadDeg = 25.0f;

// The names are string literals, so the pointers copied into the spots outlive the Kind.
struct Kind {
  const char* model;
  int count;
};

// Degrees from +z towards +x: a way of (0, 1) gives 0 and (1, 0) gives 90.
float headingOf(Vec2 wayXZ) {
  return glm::degrees(std::atan2(wayXZ.x, wayXZ.y));
}

// Fences run along the way; signs face the driver coming up it, turned a
// little toward the road; bushes and rocks face anywhere.
float dressingHeading(std::string_view model, Vec2 way, float side, float random) {
  if (model == "fence") return headingOf(way) + 90.0f;
  // For a way along +z, a sign on the right gets the equivalent of 180 + 25 = 205 degrees, facing
  // back down the way and partly to -x, where the road is.
  if (model == "sign") return headingOf(-way) + side * kSignTowardRoadDeg;
  return 360.0f * random;
}

void addSeeded(const LevelDescription& level, const Ground& ground,
               std::vector<DressingSpot>& out) {
  const Dressing& d = level.dressing;
  const std::vector<Vec2>& corridor = level.terrain.corridorXZ;
  // Without a segment there is no way to stand beside. Checkpoint flags do not depend on this.
  if (corridor.size() < 2) return;
  const CorridorPath path(corridor);
  const float clearance = dressingClearanceM(level);
  SpotSequence spots(d.seed);
  for (const Kind& kind : {Kind{"bush", d.bushes}, Kind{"rock_cluster", d.rockClusters},
                           Kind{"fence", d.fences}, Kind{"sign", d.signs}}) {
    // The count is of tries, as a rejected spot is not replaced. All four numbers are drawn before
    // the test, so a rejection does not shift the items after it; a changed count does shift the
    // kinds that follow.
    for (int i = 0; i < kind.count; ++i) {
      const float along = spots.next() * path.lengthM();
      const float side = spots.next() < 0.5f ? -1.0f : 1.0f;
      const float fromCentreM = d.nearM + spots.next() * (d.farM - d.nearM);
      const float random = spots.next();
      const Vec2 way = path.directionAt(along);
      const Vec2 at = path.pointAt(along) + Vec2{way.y, -way.x} * (side * fromCentreM);
      // Measured to the whole path, since a spot well clear of its own leg can land on another one
      // beyond a bend.
      if (!ground.contains(at.x, at.y) || path.distanceFrom(at) < clearance) continue;
      const bool natural =
          kind.model == std::string_view("bush") || kind.model == std::string_view("rock_cluster");
      // The same draw sets heading and size for bushes and rocks: 0.5 gives 180 degrees and a
      // scale of 1.05.
      out.push_back({kind.model, at, dressingHeading(kind.model, way, side, random),
                     natural ? 0.8f + 0.5f * random : 1.0f});
    }
  }
}

void addCheckpointFlags(const LevelDescription& level, std::vector<DressingSpot>& out) {
  if (!level.dressing.checkpointFlags) return;
  for (const Placement& gate : level.checkpoints) {
    const float h = glm::radians(gate.headingDeg);
    const Vec2 across{std::cos(h), -std::sin(h)};  // the gate's own x axis
    // A gate 10 m wide gets its flags 5 + 1.2 = 6.2 m either side of its middle.
    for (float side : {-1.0f, 1.0f})
      out.push_back(
          {"flag",
           Vec2{gate.at.x, gate.at.z} + across * (side * (0.5f * gate.sizeM.x + kFlagBesidePostM)),
           gate.headingDeg});
  }
}

}  // namespace

float dressingClearanceM(const LevelDescription& level) {
  // The road's width counts only when it has a surface. A 4 m corridor half-width and a 5 m road
  // half-width give 5 + 1.5 = 6.5 m.
  const float road = level.road.surface.empty() ? 0.0f : level.road.halfWidthM;
  return std::max(level.terrain.generator.corridorHalfWidthM, road) + kClearanceMarginM;
}

std::vector<DressingSpot> dressingSpots(const LevelDescription& level, const Ground& ground) {
  std::vector<DressingSpot> spots;
  addSeeded(level, ground, spots);
  addCheckpointFlags(level, spots);
  return spots;
}

void addDressing(Runtime& runtime, const Ground& ground, const LevelDescription& level,
                 GameObject& parent) {
  const std::vector<DressingSpot> spots = dressingSpots(level, ground);
  // Leaves before the parent object is made, so a level without dressing gets no empty child.
  if (spots.empty()) return;
  ModelBatch batch;
  for (const DressingSpot& spot : spots)
    batch.add(*gameModel(std::string("props/") + spot.model),
              placedMatrix(ground.onGround({spot.atXZ.x, 0.0f, spot.atXZ.y}),
                           headingRotation(spot.headingDeg), Vec3{spot.scale}));
  batch.addTo(*runtime.createObject("Dressing", &parent));
}

}  // namespace kit
