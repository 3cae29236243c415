// What a level's ground looks like, from its file: the named grounds (grass,
// snow, gravel...) as layers over one grain texture, blended by slope and
// height, and the road or dirt track along its corridor.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/ground_look.h"
#include "scenes/kit/level_file.h"

namespace kit {

struct Ground;

// A ground name of docs/levels.md as a layer; an unknown name gives grass.
plat::GroundLayer groundLayer(std::string_view name);

// Four tiling grain patterns, one a channel: blades of grass, soil and
// pebbles, cracked rock, soft drifts. Shared by every ground.
std::shared_ptr<plat::Texture> groundGrain();

// Two numbers a texel, rows along +z, each along +x: the signed distance
// across the path (world x, z; right of the way positive) and how far past
// its start or finish the texel lies (0 beside it), both clamped to rangeM.
// Past the ends the path runs on straight, so the sign never flips along a
// line behind them, which a filtered texture would show as a false centre.
struct DistanceGrid {
  plat::Vec2 originWS{0.0f};
  float texelM = 1.0f;
  int width = 1, height = 1;
  float rangeM = 16.0f;
};
std::vector<float> routeDistances(std::span<const plat::Vec2> pathXZ, const DistanceGrid& grid);

// The look of the level's ground. The road's distance texture is made when
// `fillRouteMap` is called (the ground's mesh is made on demand, and so is it).
struct GroundLookParts {
  std::shared_ptr<plat::GroundLook> look;
  std::function<void()> fillRouteMap;
};
GroundLookParts groundLook(const LevelDescription& level, const Ground& ground);

}  // namespace kit
