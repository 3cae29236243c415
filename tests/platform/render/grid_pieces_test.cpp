// Ground grids cut into pieces: every piece and step is a valid, upward-facing
// surface; detail is kept where the ground bends and dropped where it is flat
// or far away; meshes that are not grids are left whole.
#include "platform/render/grid_pieces.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using plat::GridPieces;
using plat::kGridSteps;
using plat::Mesh;
using plat::Vec3;

constexpr int kCells = 64;
constexpr int kPieceCells = 32;
constexpr float kPixelsPerRadian = 600.0f;

std::shared_ptr<Mesh> ground(float (*heightAt)(float x, float z)) {
  std::vector<float> heights;
  for (int r = 0; r <= kCells; ++r)
    for (int c = 0; c <= kCells; ++c)
      heights.push_back(heightAt(static_cast<float>(c), static_cast<float>(r)));
  return Mesh::terrain(kCells + 1, kCells + 1, 1.0f, heights);
}

float slope(float x, float z) {
  return 0.3f * x - 0.1f * z;
}

float hills(float x, float z) {
  return 2.0f * std::sin(x * 0.4f) * std::cos(z * 0.3f);
}

// A piece's indices reach only its own vertices, up to the next piece's first.
void expectValidUpwardTriangles(const GridPieces& cut) {
  for (std::size_t p = 0; p < cut.pieces.size(); ++p) {
    const auto& piece = cut.pieces[p];
    const std::size_t end =
        p + 1 < cut.pieces.size() ? cut.pieces[p + 1].firstVertex : cut.vertices.size();
    const auto vertex = [&](std::uint32_t i) {
      return cut.vertices[piece.firstVertex + cut.indices[i]].position;
    };
    for (const auto& range : piece.steps) {
      ASSERT_GT(range.count, 0u);
      float coveredM2 = 0.0f;  // skirts stand upright and cover nothing
      for (std::uint32_t i = range.first; i < range.first + range.count; i += 3) {
        ASSERT_LT(i + 2, cut.indices.size());
        for (int k = 0; k < 3; ++k) ASSERT_LT(piece.firstVertex + cut.indices[i + k], end);
        const Vec3 a = vertex(i), b = vertex(i + 1), c = vertex(i + 2);
        // Skirts stand upright; nothing faces down.
        EXPECT_GE(glm::cross(b - a, c - a).y, -1e-4f);
        coveredM2 += 0.5f * glm::cross(b - a, c - a).y;
      }
      const Vec3 size = piece.bounds.max - piece.bounds.min;
      EXPECT_NEAR(coveredM2, size.x * size.z, 1e-3f) << "each step covers its piece once";
    }
  }
}

TEST(GridPiecesTest, FlatGroundIsCutIntoPiecesDrawnAtTheCoarsestStepEvenUpClose) {
  const GridPieces cut = cutIntoPieces(*ground(slope), kPieceCells);
  ASSERT_EQ(cut.pieces.size(), 4u);
  expectValidUpwardTriangles(cut);
  for (const auto& piece : cut.pieces) {
    for (float error : piece.errorM) EXPECT_NEAR(error, 0.0f, 1e-4f);
    EXPECT_EQ(stepFor(piece, 0.5f, kPixelsPerRadian, 1.0f), kGridSteps - 1);
    EXPECT_LT(piece.steps.back().count, piece.steps.front().count);
  }
}

TEST(GridPiecesTest, BendingGroundKeepsItsDetailNearAndDropsItFarAway) {
  const GridPieces cut = cutIntoPieces(*ground(hills), kPieceCells);
  ASSERT_EQ(cut.pieces.size(), 4u);
  expectValidUpwardTriangles(cut);
  for (const auto& piece : cut.pieces) {
    EXPECT_NEAR(piece.errorM[0], 0.0f, 1e-5f);
    EXPECT_GT(piece.errorM[1], 0.0f);
    EXPECT_GE(piece.errorM[kGridSteps - 1], piece.errorM[1]);
    EXPECT_EQ(stepFor(piece, 1.0f, kPixelsPerRadian, 1.0f), 0u);
    EXPECT_EQ(stepFor(piece, 1e5f, kPixelsPerRadian, 1.0f), kGridSteps - 1);
  }
}

TEST(GridPiecesTest, OnlyMeshesThatAreStillTheirGridAreCut) {
  EXPECT_TRUE(cutIntoPieces(*Mesh::box({1.0f, 1.0f, 1.0f}), kPieceCells).pieces.empty());
  auto edited = ground(hills);
  edited->vertices.pop_back();
  EXPECT_TRUE(cutIntoPieces(*edited, kPieceCells).pieces.empty());
  auto joined = ground(hills);
  joined->append(*Mesh::box({1.0f, 1.0f, 1.0f}), glm::mat4(1.0f));
  EXPECT_TRUE(cutIntoPieces(*joined, kPieceCells).pieces.empty());
}

TEST(GridPiecesTest, DistanceToABoxIsZeroInsideAndToItsNearestFaceOutside) {
  const plat::Bounds box{{0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}};
  EXPECT_EQ(distanceTo(box, {1.0f, 0.5f, 1.0f}), 0.0f);
  EXPECT_FLOAT_EQ(distanceTo(box, {5.0f, 0.5f, 1.0f}), 3.0f);
  EXPECT_FLOAT_EQ(distanceTo(box, {5.0f, 5.0f, 1.0f}), 5.0f);
}

}  // namespace

// Pieces of one size and one set of neighbours draw the same triangles from their own vertices.
TEST(GridPiecesTest, PiecesOfOneShapeShareTheirIndices) {
  const auto flat = [](int cells) {
    const std::vector<float> heights(static_cast<std::size_t>((cells + 1) * (cells + 1)), 0.0f);
    return cutIntoPieces(*Mesh::terrain(cells + 1, cells + 1, 1.0f, heights), kPieceCells);
  };
  const GridPieces four = flat(4 * kPieceCells), eight = flat(8 * kPieceCells);
  ASSERT_EQ(four.pieces.size(), 16u);
  ASSERT_EQ(eight.pieces.size(), 64u);
  EXPECT_EQ(eight.indices.size(), four.indices.size());
  expectValidUpwardTriangles(eight);
}

// A large ground's arrays grown by doubling would hold up to twice what they need.
TEST(GridPiecesTest, CutArraysAreSizedOnceWithoutSlack) {
  struct Case {
    int columns, rows, pieceCells;
  };
  for (const Case& c : {Case{65, 65, 32}, Case{71, 50, 16}, Case{40, 97, 8}}) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " by " << c.pieceCells);
    const std::vector<float> heights(static_cast<std::size_t>(c.columns * c.rows), 1.0f);
    const GridPieces cut =
        cutIntoPieces(*Mesh::terrain(c.columns, c.rows, 1.0f, heights), c.pieceCells);
    ASSERT_GT(cut.pieces.size(), 1u);
    EXPECT_EQ(cut.indices.capacity(), cut.indices.size());
    EXPECT_LT(cut.vertices.capacity(), cut.vertices.size() * 11 / 10);
  }
}
