#include "platform/render/grid_pieces.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

using Index = std::uint32_t;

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
    out_.vertices.assign(mesh_.vertices.begin(), mesh_.vertices.end());
    lowered_.assign(out_.vertices.size(), 0);
    float worst = 0.0f;
    for (const Span& s : spans) {
      out_.pieces.push_back(measured(s));
      worst = std::max(worst, out_.pieces.back().errorM.back());
    }
    // Two neighbours may each be off by their worst, in opposite directions.
    skirtDepthM_ = 2.0f * worst + kSkirtMarginM;
    for (std::size_t i = 0; i < spans.size(); ++i) addTriangles(spans[i], out_.pieces[i]);
    return std::move(out_);
  }

 private:
  // Exact sizes up front: a large ground grown by doubling would hold up to
  // three times its arrays while they move.
  void reserve(const std::vector<Span>& spans) {
    std::size_t indices = 0;
    for (const Span& s : spans)
      for (std::size_t i = 0; i < kGridSteps; ++i) {
        const int step = 1 << i;
        const std::size_t cs = kept(s.c0, s.c1, step).size() - 1;
        const std::size_t rs = kept(s.r0, s.r1, step).size() - 1;
        indices += 6 * cs * rs + 12 * (innerRows(s) * cs + innerColumns(s) * rs);
      }
    out_.indices.reserve(indices);
    const auto edgeRows = static_cast<std::size_t>((rows_ - 2) / cells_);
    const auto edgeColumns = static_cast<std::size_t>((columns_ - 2) / cells_);
    out_.vertices.reserve(mesh_.vertices.size() + edgeRows * static_cast<std::size_t>(columns_) +
                          edgeColumns * static_cast<std::size_t>(rows_));
  }

  std::size_t innerRows(const Span& s) const {
    return static_cast<std::size_t>(s.r0 > 0) + static_cast<std::size_t>(s.r1 < rows_ - 1);
  }
  std::size_t innerColumns(const Span& s) const {
    return static_cast<std::size_t>(s.c0 > 0) + static_cast<std::size_t>(s.c1 < columns_ - 1);
  }

  Index at(int c, int r) const { return static_cast<Index>(r * columns_ + c); }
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

  void addTriangles(const Span& s, GridPiece& piece) {
    piece.bounds.min.y -= skirtDepthM_;
    for (std::size_t i = 0; i < kGridSteps; ++i) {
      const int step = 1 << i;
      const auto first = static_cast<Index>(out_.indices.size());
      const std::vector<int> cs = kept(s.c0, s.c1, step), rs = kept(s.r0, s.r1, step);
      addSurface(cs, rs);
      addSkirts(s, cs, rs);
      piece.steps[i] = {first, static_cast<Index>(out_.indices.size()) - first};
    }
  }

  void addSurface(const std::vector<int>& cs, const std::vector<int>& rs) {
    for (std::size_t j = 0; j + 1 < rs.size(); ++j)
      for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        const Index a = at(cs[i], rs[j]), b = at(cs[i], rs[j + 1]);
        const Index a1 = at(cs[i + 1], rs[j]), b1 = at(cs[i + 1], rs[j + 1]);
        out_.indices.insert(out_.indices.end(), {a, b, a1, a1, b, b1});
      }
  }

  // Only inner edges: the grid's own border has no neighbour to leave a gap.
  void addSkirts(const Span& s, const std::vector<int>& cs, const std::vector<int>& rs) {
    for (int r : {s.r0, s.r1})
      if (r > 0 && r < rows_ - 1)
        for (std::size_t i = 0; i + 1 < cs.size(); ++i) addSkirt(at(cs[i], r), at(cs[i + 1], r));
    for (int c : {s.c0, s.c1})
      if (c > 0 && c < columns_ - 1)
        for (std::size_t j = 0; j + 1 < rs.size(); ++j) addSkirt(at(c, rs[j]), at(c, rs[j + 1]));
  }

  // Both windings: which side shows depends on which neighbour is the higher.
  void addSkirt(Index p, Index q) {
    const Index lp = lowered(p), lq = lowered(q);
    out_.indices.insert(out_.indices.end(), {p, q, lq, p, lq, lp, p, lq, q, p, lp, lq});
  }

  Index lowered(Index top) {
    if (lowered_[top]) return lowered_[top];
    Vertex v = out_.vertices[top];
    v.position.y -= skirtDepthM_;
    lowered_[top] = static_cast<Index>(out_.vertices.size());
    out_.vertices.push_back(v);
    return lowered_[top];
  }

  const Mesh& mesh_;
  const int columns_, rows_, cells_;
  float skirtDepthM_ = 0.0f;
  std::vector<Index> lowered_;  // 0: not made yet (vertex 0 is never a lowered one)
  GridPieces out_;
};

bool isGrid(const Mesh& mesh) {
  const auto columns = static_cast<std::size_t>(std::max(mesh.gridColumns, 0));
  const auto rows = static_cast<std::size_t>(std::max(mesh.gridRows, 0));
  return columns >= 2 && rows >= 2 && mesh.vertices.size() == columns * rows &&
         mesh.indices.size() == 6 * (columns - 1) * (rows - 1);
}

}  // namespace

GridPieces cutIntoPieces(const Mesh& grid, int pieceCells) {
  if (pieceCells < 1 || !isGrid(grid)) return {};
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
