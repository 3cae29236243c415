/*
 * Turns the ground names and road settings of a level file into a plat::GroundLook. groundLook
 * looks each name up in a table of colour layers, points them at one grain texture drawn from
 * hashed noise, and copies the road's settings beside them. The costly part, a field of distances
 * to the road, is left to the returned fill function; until that runs, a one-texel texture stands
 * in its place. Both refer to the same texture object, so filling it later needs no change to the
 * look.
 */
#include "scenes/kit/ground_look.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/kit/terrain_builder.h"

using plat::Color;
using plat::GroundLayer;
using plat::Vec2;
using plat::Vec4;

namespace kit {
namespace {

// Each weight picks one channel of the grain texture, so the order here has to match the order in
// which grainAt returns its values.
constexpr Vec4 kBlades{1, 0, 0, 0}, kSoil{0, 1, 0, 0}, kRock{0, 0, 1, 0}, kSoft{0, 0, 0, 1};

// A level file's ground name and its layer. Grass has to stay first in the table below, because
// groundLayer falls back on the front entry.
struct NamedLayer {
  std::string_view name;
  GroundLayer layer;
};

// Each ground's colour, the grain it takes and how strongly.
constexpr std::array kGrounds{
    NamedLayer{"grass", {{0.30f, 0.50f, 0.20f, 1}, kBlades, 0.40f}},
    NamedLayer{"moss", {{0.20f, 0.35f, 0.19f, 1}, kBlades, 0.35f}},
    NamedLayer{"swamp", {{0.28f, 0.30f, 0.16f, 1}, kSoil, 0.45f}},
    NamedLayer{"mud", {{0.36f, 0.26f, 0.16f, 1}, kSoil, 0.40f}},
    NamedLayer{"dirt", {{0.50f, 0.38f, 0.25f, 1}, kSoil, 0.40f}},
    NamedLayer{"clay", {{0.60f, 0.33f, 0.21f, 1}, kSoil, 0.35f}},
    NamedLayer{"sand", {{0.80f, 0.68f, 0.46f, 1}, kSoft, 0.22f}},
    NamedLayer{"gravel", {{0.56f, 0.53f, 0.48f, 1}, kSoil, 0.55f}},
    NamedLayer{"stone", {{0.47f, 0.45f, 0.42f, 1}, kRock, 0.32f}},
    NamedLayer{"snow", {{0.88f, 0.91f, 0.96f, 1}, kSoft, 0.10f}},
    NamedLayer{"asphalt", {{0.24f, 0.24f, 0.25f, 1}, kSoil, 0.22f}},
};

// The finest octave should not outrun the texels: soil starts at 8 cells and has 5 octaves, so its
// last has 8 << 4 = 128 cells, two texels each.
constexpr int kGrainPx = 256;
constexpr float kRouteRangeM = 16.0f;
constexpr float kRoadRunOutM = 6.0f;  // past the start and the finish, fading
constexpr int kMaxRouteTexels = 512;  // a side: the field is smooth, so texels may be large
constexpr float kSlopeBlendDeg = 12.0f;
constexpr float kHighBlendM = 4.0f;

// Mixes the bits so that neighbouring keys give unrelated values. Each step can be undone, so two
// different keys cannot collide here; key 0 stays 0.
std::uint32_t hashed(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// A repeatable value from 0 up to but not including 1. Unsigned arithmetic wraps, so large
// products are harmless, and the 24 bits kept fit a float exactly, so rounding cannot reach 1.
float random01(std::uint32_t seed, int i, int j) {
  const auto key = seed * 0x9e3779b9u + static_cast<std::uint32_t>(i) * 0x85ebca6bu +
                   static_cast<std::uint32_t>(j) * 0xc2b2ae35u;
  return static_cast<float>(hashed(key) >> 8) / static_cast<float>(1u << 24);
}

// Value noise on a lattice of `cells` a side that wraps, so the texture tiles.
float tilingNoise(float u, float v, int cells, std::uint32_t seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(i), fy = y - static_cast<float>(j);
  // Smoothed weights have no slope at the lattice points, which keeps creases from showing along
  // the cell borders.
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const auto at = [&](int a, int b) {
    // The remainder of a negative number is negative in C++, hence the second step: with 8 cells,
    // -1 becomes 7. Index 8 becomes 0, which joins the right edge to the left.
    return random01(seed, ((a % cells) + cells) % cells, ((b % cells) + cells) % cells);
  };
  const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * sx;
  const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Each octave doubles the cells and halves the weight; whole cell counts keep every octave tiling.
// Dividing by the summed weights (1.75 for three octaves) keeps the result between 0 and 1, so at
// least one octave is needed.
float layeredNoise(float u, float v, int cells, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * tilingNoise(u, v, cells << o, seed + static_cast<std::uint32_t>(o));
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

// Samples at the texel's centre. The speck is hashed per texel rather than interpolated, and the
// blades, pebbles and rock share it.
std::array<float, 4> grainAt(int x, int y) {
  const float u = (static_cast<float>(x) + 0.5f) / kGrainPx;
  const float v = (static_cast<float>(y) + 0.5f) / kGrainPx;
  const float speck = random01(7, x, y);
  const float blades = 0.55f * layeredNoise(u, v, 16, 3, 11) + 0.45f * speck;
  // About one texel in 25 passes this threshold and becomes a pebble.
  const float pebble = speck > 0.96f ? 0.35f : 0.0f;
  const float soil = 0.8f * layeredNoise(u, v, 8, 5, 23) + pebble;
  // Folds the noise about its middle: 0.5 gives 1, while 0 and 1 give 0. The crests form thin
  // lines, and squaring below narrows them further.
  const float ridge = 1.0f - std::abs(2.0f * layeredNoise(u, v, 4, 5, 37) - 1.0f);
  const float rock = 0.3f * speck + 0.7f * ridge * ridge;
  const float soft = layeredNoise(u, v, 2, 4, 51);
  return {blades, soil, rock, soft};
}

// Each channel stretched to the whole range of a byte.
std::vector<std::uint8_t> stretched(const std::vector<std::array<float, 4>>& texels) {
  // The limits start inside out so that the first texel replaces both.
  std::array<float, 4> low{1e9f, 1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f, -1e9f};
  for (const auto& t : texels)
    for (std::size_t c = 0; c < 4; ++c) {
      low[c] = std::min(low[c], t[c]);
      high[c] = std::max(high[c], t[c]);
    }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(texels.size() * 4);
  for (const auto& t : texels)
    for (std::size_t c = 0; c < 4; ++c) {
      // The floor avoids dividing by zero when a channel is flat; such a channel becomes 0. In a
      // channel running from 0.2 to 0.6, a value of 0.3 becomes 64.
      const float span = std::max(high[c] - low[c], 1e-6f);
      bytes.push_back(static_cast<std::uint8_t>(std::lround(255.0f * (t[c] - low[c]) / span)));
    }
  return bytes;
}

}  // namespace

GroundLayer groundLayer(std::string_view name) {
  for (const NamedLayer& g : kGrounds)
    if (g.name == name) return g.layer;
  return kGrounds.front().layer;
}

// Drawn on the first call and kept until the program ends; later calls return the same texture.
std::shared_ptr<plat::Texture> groundGrain() {
  static const std::shared_ptr<plat::Texture> shared = [] {
    std::vector<std::array<float, 4>> texels;
    texels.reserve(kGrainPx * kGrainPx);
    for (int y = 0; y < kGrainPx; ++y)
      for (int x = 0; x < kGrainPx; ++x) texels.push_back(grainAt(x, y));
    auto texture = plat::Texture::fromPixels(kGrainPx, kGrainPx, stretched(texels));
    texture->keepTexels = false;
    return texture;
  }();
  return shared;
}

// Visits each leg of the path and the texels within rangeM of its bounding box, and keeps for each
// texel the values of its nearest leg. A path of fewer than two points leaves every number at
// rangeM.
std::vector<float> routeDistances(std::span<const Vec2> pathXZ, const DistanceGrid& grid) {
  const auto texels = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
  std::vector<float> fields(2 * texels, grid.rangeM);
  std::vector<float> nearest(texels, grid.rangeM);
  // Clamping keeps the loops inside the grid even when a leg lies off it; the distance test below
  // still rejects texels that are too far away.
  const auto texelOf = [&](float m, int size) {
    return std::clamp(static_cast<int>(std::floor(m / grid.texelM)), 0, size - 1);
  };
  for (std::size_t s = 1; s < pathXZ.size(); ++s) {
    const Vec2 a = pathXZ[s - 1], b = pathXZ[s];
    // Two equal points would otherwise divide by zero; with the floor, the leg acts as a single
    // point.
    const float length = std::max(glm::length(b - a), 1e-3f);
    // A leg heading along +z has the way (0, 1), so its right is (1, 0), which is +x.
    const Vec2 way = (b - a) / length, right{way.y, -way.x};
    const bool first = s == 1, last = s + 1 == pathXZ.size();
    const Vec2 reach{grid.rangeM};
    const Vec2 low = glm::min(a, b) - reach - grid.originWS;
    const Vec2 high = glm::max(a, b) + reach - grid.originWS;
    for (int y = texelOf(low.y, grid.height); y <= texelOf(high.y, grid.height); ++y)
      for (int x = texelOf(low.x, grid.width); x <= texelOf(high.x, grid.width); ++x) {
        const Vec2 p = grid.originWS +
                       (Vec2{static_cast<float>(x), static_cast<float>(y)} + 0.5f) * grid.texelM;
        const float along = glm::dot(p - a, way);
        // Joints between legs are round; the open ends run on straight.
        float past = 0.0f;
        if (first && along < 0.0f) past = -along;
        if (last && along > length) past = along - length;
        // Past an open end the leg is treated as endless. For a first leg from (0, 0) to (0, 10),
        // a texel at (3, -4) has past 4 and offset (3, 0), so it compares at distance 5 but stores
        // 3 and 4.
        const float alongOnPath = past > 0.0f ? along : std::clamp(along, 0.0f, length);
        const Vec2 offset = p - (a + alongOnPath * way);
        const float distance = std::hypot(glm::length(offset), past);
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width) +
                              static_cast<std::size_t>(x);
        // On a tie the earlier leg stays, and a texel at rangeM or beyond keeps its starting
        // values.
        if (distance >= nearest[i]) continue;
        nearest[i] = distance;
        const float side = glm::dot(offset, right) >= 0.0f ? 1.0f : -1.0f;
        fields[2 * i] = std::clamp(side * glm::length(offset), -grid.rangeM, grid.rangeM);
        fields[2 * i + 1] = std::min(past, grid.rangeM);
      }
  }
  return fields;
}

// When the road has a surface, ground.grid must be set, since its size decides the texture's.
// Without one the look has no route and the fill function does nothing, so callers can run it
// either way.
GroundLookParts groundLook(const LevelDescription& level, const Ground& ground) {
  const TerrainDescription& t = level.terrain;
  auto look = std::make_shared<plat::GroundLook>();
  look->grain = groundGrain();
  look->base = groundLayer(t.texture);
  look->slope = groundLayer(t.slopeTexture);
  look->high = groundLayer(t.highTexture);
  look->slopeFromDeg = t.slopeFromDeg;
  look->slopeToDeg = t.slopeFromDeg + kSlopeBlendDeg;
  look->highFromM = t.highFromM;
  look->highToM = t.highFromM + kHighBlendM;
  const RoadDescription& road = level.road;
  if (road.surface.empty()) return {look, [] {}};

  look->route.surface = groundLayer(road.surface);
  look->route.halfWidthM = road.halfWidthM;
  // A made road keeps a clean edge; a track frays into the ground beside it.
  look->route.frayM = road.surface == "asphalt" ? 0.05f : 0.7f;
  look->route.rutStrength = road.ruts ? 0.9f : 0.0f;
  look->route.rutLaneOffsetM = road.rutsLaneOffsetM;
  look->route.runOutM = kRoadRunOutM;
  look->route.edgeLine = {0.92f, 0.92f, 0.88f, road.edgeLines ? 0.95f : 0.0f};
  DistanceGrid grid{.originWS = {ground.originWS.x, ground.originWS.z}, .rangeM = kRouteRangeM};
  const float widthM = ground.grid->widthM(), lengthM = ground.grid->lengthM();
  // Texels are a metre wide until the longer side passes 512 m; a 1000 m side gets texels of about
  // 1.95 m. The extra texel added below then makes 513 across.
  grid.texelM = std::max(1.0f, std::max(widthM, lengthM) / kMaxRouteTexels);
  grid.width = static_cast<int>(std::ceil(widthM / grid.texelM)) + 1;
  grid.height = static_cast<int>(std::ceil(lengthM / grid.texelM)) + 1;
  auto distance = std::make_shared<plat::Texture>(1, 1);
  // Both numbers at full range are what routeDistances gives a texel no leg reaches, so no road
  // lies anywhere until the map is filled.
  distance->assignValues(1, 1, {kRouteRangeM, kRouteRangeM}, 2);
  distance->keepTexels = false;
  look->routeMap = {
      .distance = distance,
      .originWS = grid.originWS,
      .sizeM = Vec2{static_cast<float>(grid.width), static_cast<float>(grid.height)} * grid.texelM};
  // Captures the grid and path by value, not references to the level or ground, because it may run
  // after groundLook has returned.
  auto fill = [distance, grid, path = t.corridorXZ] {
    distance->assignValues(grid.width, grid.height, routeDistances(path, grid), 2);
  };
  return {look, fill};
}

}  // namespace kit
