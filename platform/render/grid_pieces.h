// A ground grid cut into square pieces for drawing: each piece holds its
// triangles at steps of 1, 2, 4 and 8 cells and the height error of each
// step, so that pieces far away can be drawn with fewer triangles. Skirts
// hang under the edges between pieces to hide the cracks where neighbours
// are drawn at different steps. Each piece has its own run of vertices, so
// that pieces of one shape share their triangles as 16-bit indices.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/packed_vertex.h"

namespace plat {

inline constexpr std::size_t kGridSteps = 4;

struct IndexRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct GridPiece {
  Bounds bounds;  // its skirts included
  // Where its vertices start; its indices count from there.
  std::uint32_t firstVertex = 0;
  std::array<IndexRange, kGridSteps> steps{};
  // The largest gap between the full grid and the piece drawn at each step.
  std::array<float, kGridSteps> errorM{};
};

struct GridPieces {
  // Piece by piece: its part of the grid, then its skirts' lower edges.
  std::vector<PackedVertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<GridPiece> pieces;
};

// Pieces of pieceCells × pieceCells cells; none when the mesh is not the
// grid that its gridColumns and gridRows describe (its triangles, if it has
// any, included), or when a piece would hold more vertices than 16-bit
// indices reach.
GridPieces cutIntoPieces(const Mesh& grid, int pieceCells);

// The coarsest step whose height error, seen from distanceM away, covers at
// most maxErrorPx pixels of a view with pixelsPerRadian.
std::size_t stepFor(const GridPiece& piece, float distanceM, float pixelsPerRadian,
                    float maxErrorPx);

// From p to the nearest point of the box; 0 inside it.
float distanceTo(const Bounds& box, Vec3 p);

}  // namespace plat
