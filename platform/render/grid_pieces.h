// A ground grid cut into square pieces for drawing: each piece holds its
// triangles at steps of 1, 2, 4 and 8 cells and the height error of each
// step, so that pieces far away can be drawn with fewer triangles. Skirts
// hang under the edges between pieces to hide the cracks where neighbours
// are drawn at different steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"

namespace plat {

inline constexpr std::size_t kGridSteps = 4;

struct IndexRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct GridPiece {
  Bounds bounds;  // its skirts included
  std::array<IndexRange, kGridSteps> steps{};
  // The largest gap between the full grid and the piece drawn at each step.
  std::array<float, kGridSteps> errorM{};
};

struct GridPieces {
  std::vector<Vertex> vertices;  // the grid's, then the skirts' lower edges
  std::vector<std::uint32_t> indices;
  std::vector<GridPiece> pieces;
};

// Pieces of pieceCells × pieceCells cells; none when the mesh is not the
// grid that its gridColumns and gridRows describe.
GridPieces cutIntoPieces(const Mesh& grid, int pieceCells);

// The coarsest step whose height error, seen from distanceM away, covers at
// most maxErrorPx pixels of a view with pixelsPerRadian.
std::size_t stepFor(const GridPiece& piece, float distanceM, float pixelsPerRadian,
                    float maxErrorPx);

// From p to the nearest point of the box; 0 inside it.
float distanceTo(const Bounds& box, Vec3 p);

}  // namespace plat
