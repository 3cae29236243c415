#include "platform/render/grid_pieces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace plat {

namespace {

using Index = std::uint16_t;

// Below every gap the steps leave, so that a crack shows skirt, never sky.
constexpr float kSkirtMarginM = 0.05f;

// The columns (or rows) a step keeps from first to last: the last one always.
std::vector<int> kept(int first, int last, int step) {
  std::vector<int> out;
  for (int i = first; i < last; i += step) out.push_back(i);
  out.push_back(last);
  return out;
}

struct Span {
  int c0, c1, r0, r1;  // the piece's first and last column and row
};

// What a piece's triangles depend on: its size, and which of its edges
// (first row, last row, first column, last column) have a neighbour and so a skirt.
struct Shape {
  int columns, rows;  // cells
  std::array<bool, 4> skirts;
  auto operator<=>(const Shape&) const = default;

  int gridVertices() const { return (columns + 1) * (rows + 1); }
  int edgeVertices(int side) const { return side < 2 ? columns + 1 : rows + 1; }
  // The first of a side's lowered vertices, which follow the grid's side by side.
  int loweredStart(int side) const {
    int n = gridVertices();
    for (int before = 0; before < side; ++before) n += skirts[before] ? edgeVertices(before) : 0;
    return n;
  }
  int vertices() const { return loweredStart(4); }
};

// The most cells along a piece's side whose vertices 16-bit indices still reach.
constexpr int kMaxPieceCells = 250;

class Cutter {
 public:
  Cutter(const Mesh& mesh, int pieceCells)
      : mesh_(mesh), columns_(mesh.gridColumns), rows_(mesh.gridRows), cells_(pieceCells) {}

  GridPieces cut() {
    std::vector<Span> spans;
    for (int r = 0; r < rows_ - 1; r += cells_)
      for (int c = 0; c < columns_ - 1; c += cells_)
        spans.push_back(
            {c, std::min(c + cells_, columns_ - 1), r, std::min(r + cells_, rows_ - 1)});
    reserve(spans);
    float worst = 0.0f;
    for (const Span& s : spans) {
      out_.pieces.push_back(measured(s));
      worst = std::max(worst, out_.pieces.back().errorM.back());
    }
    // Two neighbours may each be off by their worst, in opposite directions.
    skirtDepthM_ = 2.0f * worst + kSkirtMarginM;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      GridPiece& piece = out_.pieces[i];
      piece.bounds.min.y -= skirtDepthM_;
      piece.firstVertex = static_cast<std::uint32_t>(out_.vertices.size());
      addVertices(spans[i]);
      piece.steps = steps(shapeOf(spans[i]));
    }
    return std::move(out_);
  }

 private:
  Shape shapeOf(const Span& s) const {
    const bool lastRow = s.r1 == rows_ - 1, lastColumn = s.c1 == columns_ - 1;
    return {s.c1 - s.c0, s.r1 - s.r0, {s.r0 > 0, !lastRow, s.c0 > 0, !lastColumn}};
  }

  // Exact sizes up front: a large ground grown by doubling would hold up to
  // three times its arrays while they move.
  void reserve(const std::vector<Span>& spans) {
    std::size_t vertices = 0, indices = 0;
    std::set<Shape> shapes;
    for (const Span& s : spans) {
      const Shape shape = shapeOf(s);
      vertices += static_cast<std::size_t>(shape.vertices());
      if (shapes.insert(shape).second) indices += indexCount(shape);
    }
    out_.vertices.reserve(vertices);
    out_.indices.reserve(indices);
  }

  static std::size_t indexCount(const Shape& shape) {
    std::size_t indices = 0;
    for (std::size_t i = 0; i < kGridSteps; ++i) {
      const int step = 1 << i;
      const std::size_t cs = kept(0, shape.columns, step).size() - 1;
      const std::size_t rs = kept(0, shape.rows, step).size() - 1;
      const std::size_t rowSkirts = static_cast<std::size_t>(shape.skirts[0] + shape.skirts[1]);
      const std::size_t columnSkirts = static_cast<std::size_t>(shape.skirts[2] + shape.skirts[3]);
      indices += 6 * cs * rs + 12 * (rowSkirts * cs + columnSkirts * rs);
    }
    return indices;
  }

  std::size_t at(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(c);
  }
  float height(int c, int r) const { return mesh_.vertices[at(c, r)].position.y; }

  GridPiece measured(const Span& s) const {
    GridPiece piece;
    piece.bounds = {mesh_.vertices[at(s.c0, s.r0)].position,
                    mesh_.vertices[at(s.c0, s.r0)].position};
    for (int r = s.r0; r <= s.r1; ++r)
      for (int c = s.c0; c <= s.c1; ++c) {
        piece.bounds.min = glm::min(piece.bounds.min, mesh_.vertices[at(c, r)].position);
        piece.bounds.max = glm::max(piece.bounds.max, mesh_.vertices[at(c, r)].position);
      }
    for (std::size_t i = 0; i < kGridSteps; ++i) {
      const int step = 1 << i;
      piece.errorM[i] = stepError(kept(s.c0, s.c1, step), kept(s.r0, s.r1, step));
    }
    return piece;
  }

  float stepError(const std::vector<int>& cs, const std::vector<int>& rs) const {
    float worst = 0.0f;
    for (std::size_t j = 0; j + 1 < rs.size(); ++j)
      for (std::size_t i = 0; i + 1 < cs.size(); ++i)
        worst = std::max(worst, cellError(cs[i], cs[i + 1], rs[j], rs[j + 1]));
    return worst;
  }

  // Against the two triangles that span the coarse cell, split as the full grid's cells are.
  float cellError(int c0, int c1, int r0, int r1) const {
    const float h00 = height(c0, r0), h10 = height(c1, r0);
    const float h01 = height(c0, r1), h11 = height(c1, r1);
    float worst = 0.0f;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const float u = static_cast<float>(c - c0) / static_cast<float>(c1 - c0);
        const float v = static_cast<float>(r - r0) / static_cast<float>(r1 - r0);
        const float flat = u + v <= 1.0f
                               ? h00 + u * (h10 - h00) + v * (h01 - h00)
                               : h11 + (1.0f - u) * (h01 - h11) + (1.0f - v) * (h10 - h11);
        worst = std::max(worst, std::abs(height(c, r) - flat));
      }
    return worst;
  }

  // The piece's part of the grid row by row, then each skirted edge lowered, in the shape's order.
  void addVertices(const Span& s) {
    for (int r = s.r0; r <= s.r1; ++r)
      for (int c = s.c0; c <= s.c1; ++c) out_.vertices.push_back(packed(mesh_.vertices[at(c, r)]));
    const Shape shape = shapeOf(s);
    const std::array<int, 4> edge{s.r0, s.r1, s.c0, s.c1};
    for (int side = 0; side < 4; ++side) {
      if (!shape.skirts[side]) continue;
      for (int k = 0; k < shape.edgeVertices(side); ++k) {
        PackedVertex v =
            packed(mesh_.vertices[side < 2 ? at(s.c0 + k, edge[side]) : at(edge[side], s.r0 + k)]);
        v.position.y -= skirtDepthM_;
        out_.vertices.push_back(v);
      }
    }
  }

  std::array<IndexRange, kGridSteps> steps(const Shape& shape) {
    if (const auto made = patterns_.find(shape); made != patterns_.end()) return made->second;
    std::array<IndexRange, kGridSteps> ranges{};
    for (std::size_t i = 0; i < kGridSteps; ++i) {
      const int step = 1 << i;
      const auto first = static_cast<std::uint32_t>(out_.indices.size());
      const std::vector<int> cs = kept(0, shape.columns, step), rs = kept(0, shape.rows, step);
      addSurface(shape, cs, rs);
      addSkirts(shape, cs, rs);
      ranges[i] = {first, static_cast<std::uint32_t>(out_.indices.size()) - first};
    }
    patterns_.emplace(shape, ranges);
    return ranges;
  }

  static Index local(const Shape& shape, int c, int r) {
    return static_cast<Index>(r * (shape.columns + 1) + c);
  }

  void addSurface(const Shape& shape, const std::vector<int>& cs, const std::vector<int>& rs) {
    for (std::size_t j = 0; j + 1 < rs.size(); ++j)
      for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        const Index a = local(shape, cs[i], rs[j]), b = local(shape, cs[i], rs[j + 1]);
        const Index a1 = local(shape, cs[i + 1], rs[j]), b1 = local(shape, cs[i + 1], rs[j + 1]);
        out_.indices.insert(out_.indices.end(), {a, b, a1, a1, b, b1});
      }
  }

  // Only inner edges: the grid's own border has no neighbour to leave a gap.
  void addSkirts(const Shape& shape, const std::vector<int>& cs, const std::vector<int>& rs) {
    for (int side = 0; side < 4; ++side) {
      if (!shape.skirts[side]) continue;
      const auto lowered = [&](int k) { return static_cast<Index>(shape.loweredStart(side) + k); };
      const std::vector<int>& along = side < 2 ? cs : rs;
      const int across = side % 2 == 0 ? 0 : (side < 2 ? shape.rows : shape.columns);
      for (std::size_t i = 0; i + 1 < along.size(); ++i) {
        const int k = along[i], k1 = along[i + 1];
        const Index p = side < 2 ? local(shape, k, across) : local(shape, across, k);
        const Index q = side < 2 ? local(shape, k1, across) : local(shape, across, k1);
        addSkirt(p, q, lowered(k), lowered(k1));
      }
    }
  }

  // Both windings: which side shows depends on which neighbour is the higher.
  void addSkirt(Index p, Index q, Index lp, Index lq) {
    out_.indices.insert(out_.indices.end(), {p, q, lq, p, lq, lp, p, lq, q, p, lp, lq});
  }

  const Mesh& mesh_;
  const int columns_, rows_, cells_;
  float skirtDepthM_ = 0.0f;
  std::map<Shape, std::array<IndexRange, kGridSteps>> patterns_;
  GridPieces out_;
};

bool isGrid(const Mesh& mesh) {
  const auto columns = static_cast<std::size_t>(std::max(mesh.gridColumns, 0));
  const auto rows = static_cast<std::size_t>(std::max(mesh.gridRows, 0));
  return columns >= 2 && rows >= 2 && mesh.vertices.size() == columns * rows &&
         (mesh.indices.empty() || mesh.indices.size() == 6 * (columns - 1) * (rows - 1));
}

}  // namespace

GridPieces cutIntoPieces(const Mesh& grid, int pieceCells) {
  if (pieceCells < 1 || pieceCells > kMaxPieceCells || !isGrid(grid)) return {};
  return Cutter(grid, pieceCells).cut();
}

std::size_t stepFor(const GridPiece& piece, float distanceM, float pixelsPerRadian,
                    float maxErrorPx) {
  const float allowedM = maxErrorPx * distanceM / pixelsPerRadian;
  std::size_t step = 0;
  while (step + 1 < kGridSteps && piece.errorM[step + 1] <= allowedM) ++step;
  return step;
}

float distanceTo(const Bounds& box, Vec3 p) {
  return glm::length(glm::max(glm::max(box.min - p, p - box.max), Vec3{0.0f}));
}

}  // namespace plat
