// Height grids for terrain colliders, and a seeded generator of rolling
// ground with a flattened corridor along a path, for levels to build on.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace plat {

// Samples in rows along +z, each row a run of columns along +x, spaced
// cellSizeM apart; sample (0, 0) lies at the terrain object's origin.
struct HeightGrid {
  int columns = 0;
  int rows = 0;
  float cellSizeM = 1.0f;
  std::vector<float> heightsM;  // rows × columns, row-major

  float at(int column, int row) const {
    return heightsM[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(column)];
  }
  float widthM() const { return static_cast<float>(columns - 1) * cellSizeM; }
  float lengthM() const { return static_cast<float>(rows - 1) * cellSizeM; }
  // Height at a point in the grid's own xz plane, bilinear; clamped to the edges.
  float heightAt(float xM, float zM) const;
};

struct TerrainSettings {
  int columns = 257;
  int rows = 257;
  float cellSizeM = 2.0f;
  std::uint32_t seed = 1;
  float amplitudeM = 6.0f;
  float featureSizeM = 60.0f;  // wavelength of the largest hills
  int octaves = 4;
  float corridorHalfWidthM = 6.0f;
  float corridorBlendM = 8.0f;  // from flat corridor to full noise
};

// pathXZ runs in the grid's own plane (x, z); the ground along it is levelled
// to a smoothed copy of itself so that a vehicle can follow it.
HeightGrid generateTerrain(const TerrainSettings& settings, std::span<const Vec2> pathXZ = {});

}  // namespace plat
