// What makes a road read as a race track where it bends: red and white kerbs
// on both its edges, and a row of barriers, fences or tyre walls along the
// inside, a few metres off the road, where leaving it would cut the corner.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/render/mesh.h"
#include "scenes/kit/corridor_path.h"
#include "scenes/kit/level_file.h"
#include "scenes/kit/model_batch.h"
#include "scenes/kit/terrain_builder.h"

namespace kit {

struct TracksideRules {
  float minTurnDeg = 12.0f;      // a gentler bend is not a corner
  float joinM = 25.0f;           // corners closer than this are one bend
  float runOnM = 8.0f;           // kerbs start and end this far before and after a bend
  float kerbWidthM = 1.0f;       // inside the road's edge
  float kerbBlockM = 1.5f;       // each red or white block
  float guardRunOnM = 3.0f;      // guards start and end this far before and after a bend
  float guardGapM = 2.5f;        // from the road's edge to a guard's middle
  float guardClearanceM = 1.5f;  // no guard nearer the road than this anywhere
};

// Red and white blocks along both edges of each bend, lifted just off the ground.
std::shared_ptr<plat::Mesh> kerbMesh(const CorridorPath& path, const Ground& ground,
                                     float halfWidthM, const TracksideRules& rules = {});

// Where the guards of each bend stand and which way they face (towards the road).
struct GuardSpot {
  plat::Vec2 atXZ;
  float headingDeg;
};
std::vector<GuardSpot> cornerGuardSpots(const CorridorPath& path, float halfWidthM,
                                        float guardLengthM, const TracksideRules& rules = {});

// The level's kerbs and corner guards under `parent` (at the world's origin);
// each guard is solid, drawn with the others of its patch.
void addTrackside(plat::Runtime& runtime, const Ground& ground, const LevelDescription& level,
                  plat::GameObject& parent);

}  // namespace kit
