// The route dressed from the level file: bushes, rock clusters, fences and
// signs at seeded spots beside the corridor, flags beside each checkpoint
// gate. All are drawn only, merged per model, and kept off the corridor, so
// they never stand in a driver's way.
#pragma once

#include <vector>

#include "platform/core/runtime.h"
#include "scenes/kit/level_file.h"
#include "scenes/kit/terrain_builder.h"

namespace kit {

struct DressingSpot {
  const char* model;  // under assets/models/props
  plat::Vec2 atXZ;
  float headingDeg = 0.0f;
  float scale = 1.0f;
};

// How far from the corridor's centre line dressing must stay: the levelled
// strip or the road, whichever is wider, and a margin.
float dressingClearanceM(const LevelDescription& level);

// Seeded spots off the grid or nearer the corridor than the clearance are left out.
std::vector<DressingSpot> dressingSpots(const LevelDescription& level, const Ground& ground);

void addDressing(plat::Runtime& runtime, const Ground& ground, const LevelDescription& level,
                 plat::GameObject& parent);

}  // namespace kit
