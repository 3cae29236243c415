/*
 * Fills a grid of ground heights from seeded noise and interpolates between its samples.
 * generateTerrain visits each sample, sums octaves of lattice noise there and, when a path is
 * given, fades towards the first octave alone as the sample nears the path. No state is kept
 * between calls, so equal settings and path give equal ground. heightAt relies on the grid having
 * at least two columns and two rows, which generateTerrain ensures.
 */
#include "platform/physics/terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {
namespace {

// Unsigned arithmetic wraps, so negative lattice coordinates hash as well as positive ones.
// Keeping the top 24 bits lets a float hold the quotient exactly and below 1.
float hashToUnit(std::int32_t x, std::int32_t z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease; 0.25 gives 0.0625 *
// 2.5 = 0.156.
float smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

// Value noise in [-1, 1], one lattice cell per unit.
float valueNoise(float x, float z, std::uint32_t seed) {
  // Floor, not truncation, keeps the fraction in 0..1 below zero: x = -0.25 falls in cell -1 at
  // 0.75.
  const float fx = std::floor(x);
  const float fz = std::floor(z);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iz = static_cast<std::int32_t>(fz);
  const float tx = smooth(x - fx);
  const float tz = smooth(z - fz);
  const float near = std::lerp(hashToUnit(ix, iz, seed), hashToUnit(ix + 1, iz, seed), tx);
  const float far = std::lerp(hashToUnit(ix, iz + 1, seed), hashToUnit(ix + 1, iz + 1, seed), tx);
  return 2.0f * std::lerp(near, far, tz) - 1.0f;
}

// Octaves halve in size and weight. Summing only the first `octaves` of them
// (weighted as in the full sum) gives the gentle base the corridor is levelled to.
float fractalNoise(const TerrainSettings& s, float x, float z, int octaves) {
  float sum = 0.0f;
  float total = 0.0f;
  float weight = 1.0f;
  float frequency = 1.0f / std::max(s.featureSizeM, 1e-3f);
  for (int i = 0; i < s.octaves; ++i) {
    if (i < octaves)
      sum +=
          weight * valueNoise(x * frequency, z * frequency, s.seed + static_cast<std::uint32_t>(i));
    // Skipped octaves still count here. With 4 octaves the total is 1.875, so the first alone
    // reaches at most 1 / 1.875 = 0.53 of the amplitude.
    total += weight;
    weight *= 0.5f;
    frequency *= 2.0f;
  }
  return total > 0.0f ? s.amplitudeM * sum / total : 0.0f;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // Coincident ends would divide by zero, so t stays 0 and the distance is measured to a.
  const float t =
      lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

float distanceToPath(Vec2 p, std::span<const Vec2> path) {
  if (path.size() == 1) return glm::length(p - path[0]);
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < path.size(); ++i)
    best = std::min(best, distanceToSegment(p, path[i - 1], path[i]));
  return best;
}

}  // namespace

float HeightGrid::heightAt(float xM, float zM) const {
  const float cx = std::clamp(xM / cellSizeM, 0.0f, static_cast<float>(columns - 1));
  const float cz = std::clamp(zM / cellSizeM, 0.0f, static_cast<float>(rows - 1));
  // Stopping one short of the last column keeps x0 + 1 in the row. At the far edge of 257 columns
  // cx is 256, x0 is 255 and tx is 1, which yields the last sample.
  const int x0 = std::min(static_cast<int>(cx), columns - 2);
  const int z0 = std::min(static_cast<int>(cz), rows - 2);
  const float tx = cx - static_cast<float>(x0);
  const float tz = cz - static_cast<float>(z0);
  const float near = std::lerp(at(x0, z0), at(x0 + 1, z0), tx);
  const float far = std::lerp(at(x0, z0 + 1), at(x0 + 1, z0 + 1), tx);
  return std::lerp(near, far, tz);
}

HeightGrid generateTerrain(const TerrainSettings& settings, std::span<const Vec2> pathXZ) {
  HeightGrid grid;
  grid.columns = std::max(settings.columns, 2);
  grid.rows = std::max(settings.rows, 2);
  grid.cellSizeM = settings.cellSizeM;
  grid.heightsM.resize(static_cast<std::size_t>(grid.columns) *
                       static_cast<std::size_t>(grid.rows));
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const Vec2 p{static_cast<float>(column) * grid.cellSizeM,
                   static_cast<float>(row) * grid.cellSizeM};
      float height = fractalNoise(settings, p.x, p.y, settings.octaves);
      if (!pathXZ.empty()) {
        const float d = distanceToPath(p, pathXZ);
        const float edge = settings.corridorHalfWidthM;
        // With the default 6 m half width and 8 m blend, t is 0 up to 6 m from the path, 0.5 at 10
        // m and 1 from 14 m on.
        const float t =
            std::clamp((d - edge) / std::max(settings.corridorBlendM, 1e-3f), 0.0f, 1.0f);
        height = std::lerp(fractalNoise(settings, p.x, p.y, 1), height, smooth(t));
      }
      grid.heightsM[static_cast<std::size_t>(row * grid.columns + column)] = height;
    }
  }
  return grid;
}

}  // namespace plat
