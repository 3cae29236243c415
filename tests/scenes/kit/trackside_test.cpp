// The corridor as a path, and what stands beside it: kerbs where it bends,
// guards on the inside of bends, and the route's dressing, none of which may
// stand on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "scenes/kit/corridor_path.h"
#include "scenes/kit/dressing.h"
#include "scenes/kit/trackside.h"

namespace {

using namespace plat;
using namespace kit;

// Up along +z, then a right-angle turn to the right, along +x.
const std::vector<Vec2> kRightTurn{{0, 0}, {0, 10}, {10, 10}};
// Up, across 6 m and back down: the inside of the turn is the other leg.
const std::vector<Vec2> kHairpin{{0, 0}, {0, 40}, {3, 43}, {6, 40}, {6, 0}};

// A positive side is to the right of travel. For 5 m along and 2 m right, the offset line of the
// first leg runs from (2, 0) to the mitred corner (2, 8), and halfway along the leg gives (2, 4).
// On the left it runs to (-2, 12), giving (-2, 6). Distances before the start or past the end are
// held at the path's ends.
TEST(CorridorPathTest, PointsBesideThePathKeepTheirDistanceThroughABend) {
  const CorridorPath path(kRightTurn);
  EXPECT_FLOAT_EQ(path.lengthM(), 20.0f);
  struct Case {
    float alongM, sideM;
    Vec2 expected;
  };
  // Beside a leg the line runs between its ends' mitred corners, as a lane
  // does: shorter on the inside of the bend, longer on the outside.
  for (const Case& c :
       {Case{5, 0, {0, 5}}, Case{5, 2, {2, 4}}, Case{5, -2, {-2, 6}}, Case{15, 2, {6, 8}},
        Case{10, 3, {3, 7}}, Case{-4, 0, {0, 0}}, Case{99, 0, {10, 10}}}) {
    SCOPED_TRACE(testing::Message() << "along " << c.alongM << " side " << c.sideM);
    const Vec2 p = path.pointAt(c.alongM, c.sideM);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
  }
  // Steps of 0.5 are exact in binary, so the loop does reach 20, the end of the path.
  for (float s = 0.0f; s <= 20.0f; s += 0.5f)
    EXPECT_NEAR(path.distanceFrom(path.pointAt(s, 3.0f)), 3.0f, 1e-3f) << "at " << s;
}

TEST(CorridorPathTest, BendsAreCornersTurningOneWayCloseTogether) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    std::vector<float> turnsDeg;
  };
  // Each component of a unit vector at 45 degrees, so the leg between the two corners is exactly
  // 10 m long and each corner turns 45 degrees.
  const float r = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {"a straight", {{0, 0}, {0, 50}, {0, 100}}, {}},
      {"a right angle to the right", kRightTurn, {90.0f}},
      {"one to the left", {{0, 0}, {0, 10}, {-10, 10}}, {-90.0f}},
      {"two corners 10 m apart make one bend",
       {{0, 0}, {0, 30}, {10 * r, 30 + 10 * r}, {30, 30 + 10 * r}},
       {90.0f}},
      {"left then right are two bends", {{0, 0}, {0, 30}, {-30, 60}, {-30, 90}}, {-45.0f, 45.0f}},
      {"a nudge is no bend", {{0, 0}, {0, 50}, {2, 100}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With these arguments corners 10 m apart are joined and their turns added, 45 + 45 = 90.
    // Single corners of 45 degrees count, and the nudge of about 2.3 degrees does not. Turns to
    // the left are negative.
    const auto bends = CorridorPath(c.points).bends(12.0f, 25.0f);
    ASSERT_EQ(bends.size(), c.turnsDeg.size());
    for (std::size_t i = 0; i < bends.size(); ++i)
      EXPECT_NEAR(bends[i].turnDeg, c.turnsDeg[i], 0.5f);
  }
}

// Rounded as the tracks' corners are: three turns of 30 degrees 8 m apart.
std::vector<Vec2> roundedRightTurn() {
  std::vector<Vec2> points{{0, 0}, {0, 30}};
  float heading = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Turning before each step puts the first corner at (0, 30). After three turns the heading is
    // 90 degrees, so the last leg along +x adds no corner.
    heading += glm::radians(30.0f);
    points.push_back(points.back() + 8.0f * Vec2{std::sin(heading), std::cos(heading)});
  }
  points.push_back(points.back() + Vec2{30, 0});
  return points;
}

// 65 points 4 m apart span 64 * 4 = 256 m, enough for the paths used here. The list of heights
// must hold columns times rows values.
Ground flatGround() {
  TerrainDescription terrain;
  terrain.generator.columns = terrain.generator.rows = 65;
  terrain.generator.cellSizeM = 4.0f;
  terrain.heightsM.assign(65 * 65, 1.5f);
  return makeGround(terrain);
}

TEST(TracksideTest, KerbsLieOnBothEdgesOfABendOnly) {
  const Ground ground = flatGround();
  const TracksideRules rules;
  const float halfWidthM = 4.0f;
  const std::vector<Vec2> straight{{0, 0}, {0, 100}};
  EXPECT_TRUE(kerbMesh(CorridorPath(straight), ground, halfWidthM)->vertices.empty());
  const CorridorPath path(roundedRightTurn());
  const auto kerbs = kerbMesh(path, ground, halfWidthM);
  // The loops below would pass on an empty mesh, so it is ruled out first.
  ASSERT_FALSE(kerbs->vertices.empty());
  std::set<std::uint32_t> colours;
  int left = 0, right = 0;
  for (const Vertex& v : kerbs->vertices) {
    const Vec2 p{v.position.x, v.position.z};
    const float off = path.distanceFrom(p);
    EXPECT_GE(off, halfWidthM - rules.kerbWidthM - 1e-3f);
    EXPECT_LE(off, halfWidthM + 0.2f) << "no more than a mitred corner's reach past the edge";
    EXPECT_GT(v.position.y, 1.5f) << "just above the ground";
    EXPECT_LT(v.position.y, 1.6f);
    colours.insert(v.color);
    // The bend starts at z = 30 and kerbs may run on before it by runOnM. The extra metre is
    // slack.
    EXPECT_GT(p.y, 30.0f - rules.runOnM - 1.0f) << "no kerb along the straight";
    (path.distanceFrom(p + Vec2{-1.0f, 1.0f}) > off ? right : left) += 1;
  }
  EXPECT_EQ(colours.size(), 2u) << "red and white";
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  for (std::size_t i = 0; i < kerbs->indices.size(); i += 3) {
    const Vec3 a = kerbs->vertices[kerbs->indices[i]].position;
    const Vec3 b = kerbs->vertices[kerbs->indices[i + 1]].position;
    const Vec3 c = kerbs->vertices[kerbs->indices[i + 2]].position;
    // The cross product points up only if the triangle winds counter-clockwise seen from above. A
    // triangle of no area gives 0 and fails too.
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "every block faces up";
  }
}

TEST(TracksideTest, GuardsLineTheInsideOfABendAndNeverStandOnTheRoad) {
  const TracksideRules rules;
  const float halfWidthM = 4.0f;
  const CorridorPath turn(kRightTurn);
  const auto spots = cornerGuardSpots(turn, halfWidthM, 3.0f);
  ASSERT_GE(spots.size(), 3u);
  for (const GuardSpot& spot : spots) {
    EXPECT_GT(spot.atXZ.x, 0.0f) << "inside a right turn";
    EXPECT_LT(spot.atXZ.y, 10.0f);
    EXPECT_GE(turn.distanceFrom(spot.atXZ), halfWidthM + rules.guardClearanceM);
    const float h = glm::radians(spot.headingDeg);
    // Heading 0 is +z and 90 is +x, so sine gives x and cosine gives z. A step of one metre that
    // way must bring the guard's position nearer the road.
    const Vec2 facing{std::sin(h), std::cos(h)};
    EXPECT_LT(turn.distanceFrom(spot.atXZ + facing), turn.distanceFrom(spot.atXZ))
        << "faces the road";
  }
  // In a hairpin the inside of the turn is the road coming back.
  const CorridorPath hairpin(kHairpin);
  // The legs are 6 m apart, so any spot between them is within 3 m of one, less than the 4 m half
  // width. Such spots must be left out, and a result with no spots at all passes.
  for (const GuardSpot& spot : cornerGuardSpots(hairpin, halfWidthM, 3.0f))
    EXPECT_GE(hairpin.distanceFrom(spot.atXZ), halfWidthM + rules.guardClearanceM);
}

TEST(DressingTest, DressingKeepsOffTheCorridorAndFlagsStandBesideEachGate) {
  LevelDescription level;
  // Two legs 20 m apart. With 8.5 m kept clear of each, a strip only 3 m wide is left between
  // them, so many random spots there have to be refused.
  level.terrain.corridorXZ = {{-60, -100}, {-60, 60}, {-50, 70}, {-40, 60}, {-40, -100}};
  level.terrain.generator.corridorHalfWidthM = 6.0f;
  level.road = {.surface = "dirt", .halfWidthM = 7.0f};
  level.dressing = {.bushes = 60,
                    .rockClusters = 20,
                    .fences = 10,
                    .signs = 10,
                    .checkpointFlags = true,
                    .seed = 3,
                    .nearM = 0.0f,
                    .farM = 20.0f};
  level.checkpoints = {{.at = {-60, 0, 0}, .headingDeg = 90.0f, .sizeM = {12, 5, 2}}};
  const Ground ground = flatGround();
  EXPECT_FLOAT_EQ(dressingClearanceM(level), 8.5f) << "the road is wider than the levelled strip";
  const CorridorPath path(level.terrain.corridorXZ);
  const auto spots = dressingSpots(level, ground);
  int flags = 0, seeded = 0;
  for (const DressingSpot& spot : spots) {
    if (std::string_view(spot.model) == "flag") {
      ++flags;
      EXPECT_NEAR(spot.atXZ.x, -60.0f, 1e-3f) << "across a gate that faces +x";
      // The gate is 12 m wide and turned by 90 degrees, so its width lies along z and each flag
      // stands 6 + 1.2 m from the middle. That is less than the 8.5 m clearance, which is why
      // flags skip the distance check below.
      EXPECT_NEAR(std::abs(spot.atXZ.y), 7.2f, 1e-3f);
      continue;
    }
    ++seeded;
    EXPECT_GE(path.distanceFrom(spot.atXZ), dressingClearanceM(level)) << spot.model;
    EXPECT_TRUE(ground.contains(spot.atXZ.x, spot.atXZ.y));
  }
  EXPECT_EQ(flags, 2);
  EXPECT_GT(seeded, 20) << "spots far enough out are kept";
  // 100 is the sum of the counts asked for: 60 + 20 + 10 + 10.
  EXPECT_LT(seeded, 100) << "spots on the road were left out";
}

}  // namespace
