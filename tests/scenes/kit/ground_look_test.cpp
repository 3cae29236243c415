// A level's ground look: its names become layers, and the road's distance
// field holds the signed distance to the corridor, which the shading turns
// into the band's edges and ruts.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/kit/ground_look.h"
#include "scenes/kit/terrain_builder.h"

namespace {

using plat::Vec2;

// Beyond the range only the size counts (the shading takes it unsigned).
TEST(RouteDistancesTest, EachTexelHoldsItsSignedDistanceToThePathClampedToTheRange) {
  // A path along +z through x = 5; texels of 1 m from the origin.
  const std::vector<Vec2> path{{5.0f, -10.0f}, {5.0f, 30.0f}};
  const kit::DistanceGrid grid{
      .originWS = {0.0f, 0.0f}, .texelM = 1.0f, .width = 12, .height = 4, .rangeM = 4.0f};
  const std::vector<float> d = kit::routeDistances(path, grid);
  ASSERT_EQ(d.size(), 96u);
  struct Case {
    int column;
    float expected;
  } cases[] = {{5, 0.5f}, {4, -0.5f}, {7, 2.5f}, {2, -2.5f}, {11, 4.0f}, {0, 4.0f}};
  for (const Case& c : cases)
    for (int row = 0; row < grid.height; ++row) {
      const float found = d[static_cast<std::size_t>(2 * (row * grid.width + c.column))];
      EXPECT_FLOAT_EQ(std::abs(c.expected) < grid.rangeM ? found : std::abs(found), c.expected)
          << "column " << c.column << ", row " << row;
    }
}

TEST(RouteDistancesTest, AtABendTheNearerLegWinsAndPastTheEndsThePathRunsOnStraight) {
  // East along z = 0, then north along x = 10 to z = 12; the grid spans x and z from 0 to 20.
  const std::vector<Vec2> path{{0.0f, 2.0f}, {10.0f, 2.0f}, {10.0f, 12.0f}};
  const kit::DistanceGrid grid{.texelM = 1.0f, .width = 20, .height = 20, .rangeM = 5.0f};
  const std::vector<float> d = kit::routeDistances(path, grid);
  const auto across = [&](int x, int z) {
    return d[static_cast<std::size_t>(2 * (z * grid.width + x))];
  };
  const auto past = [&](int x, int z) {
    return d[static_cast<std::size_t>(2 * (z * grid.width + x) + 1)];
  };
  // Inside the bend (north-west of it) is left of both legs.
  EXPECT_FLOAT_EQ(across(7, 3), -1.5f);  // 1.5 m from the first leg, 2.5 m from the second
  EXPECT_FLOAT_EQ(across(8, 7), -1.5f);  // nearer the second leg
  EXPECT_FLOAT_EQ(across(12, 7), 2.5f);  // right of the second leg
  EXPECT_FLOAT_EQ(past(12, 7), 0.0f);
  // Past the finish, and before the start, the distance across goes on straight.
  EXPECT_FLOAT_EQ(across(12, 14), 2.5f);
  EXPECT_FLOAT_EQ(past(12, 14), 2.5f);
  EXPECT_FLOAT_EQ(across(9, 14), -0.5f);
  EXPECT_FLOAT_EQ(across(10, 14), 0.5f);
  EXPECT_FLOAT_EQ(across(0, 0), 1.5f);  // before the start, right of the way
  EXPECT_FLOAT_EQ(past(0, 0), 0.0f);
  // Far beyond the finish: as far as the range.
  EXPECT_FLOAT_EQ(past(12, 19), 5.0f);
}

TEST(GroundLayerTest, EveryGroundNameHasItsOwnLookAndAnUnknownOneIsGrass) {
  const char* names[] = {"grass", "moss",   "swamp", "mud",  "dirt",   "clay",
                         "sand",  "gravel", "stone", "snow", "asphalt"};
  for (std::size_t i = 0; i < std::size(names); ++i)
    for (std::size_t j = i + 1; j < std::size(names); ++j)
      EXPECT_NE(kit::groundLayer(names[i]).tint, kit::groundLayer(names[j]).tint)
          << names[i] << " and " << names[j];
  EXPECT_EQ(kit::groundLayer("checker").tint, kit::groundLayer("grass").tint);
}

TEST(GroundLookTest, TheRoadFollowsTheCorridorAndItsFieldIsMadeOnlyWhenAsked) {
  kit::LevelDescription level;
  level.terrain.generator.columns = level.terrain.generator.rows = 33;
  level.terrain.corridorXZ = {{0.0f, -20.0f}, {0.0f, 20.0f}};
  level.terrain.texture = "snow";
  level.terrain.highFromM = 12.0f;
  level.road = {.surface = "gravel", .halfWidthM = 3.0f, .ruts = true};
  const kit::Ground ground = kit::makeGround(level.terrain);
  kit::GroundLookParts parts = kit::groundLook(level, ground);
  const plat::GroundLook& look = *parts.look;
  EXPECT_EQ(look.base.tint, kit::groundLayer("snow").tint);
  EXPECT_EQ(look.route.surface.tint, kit::groundLayer("gravel").tint);
  EXPECT_FLOAT_EQ(look.route.halfWidthM, 3.0f);
  EXPECT_GT(look.route.rutStrength, 0.0f);
  EXPECT_FLOAT_EQ(look.highFromM, 12.0f);
  ASSERT_NE(look.routeMap.distance, nullptr);
  EXPECT_EQ(look.routeMap.distance->width(), 1) << "not made yet";
  parts.fillRouteMap();
  const plat::Texture& field = *look.routeMap.distance;
  ASSERT_GT(field.width(), 1);
  // The texel over the world origin lies on the corridor.
  const Vec2 texel = (Vec2{0.0f, 0.0f} - look.routeMap.originWS) / look.routeMap.sizeM *
                     Vec2{static_cast<float>(field.width()), static_cast<float>(field.height())};
  const auto i = static_cast<std::size_t>(static_cast<int>(texel.y) * field.width() +
                                          static_cast<int>(texel.x));
  EXPECT_LT(std::abs(field.values()[2 * i]), 1.0f);
  EXPECT_EQ(field.values()[2 * i + 1], 0.0f);
}

TEST(GroundLookTest, WithoutARoadThereIsNoBand) {
  kit::LevelDescription level;
  level.terrain.generator.columns = level.terrain.generator.rows = 9;
  const kit::GroundLookParts parts = kit::groundLook(level, kit::makeGround(level.terrain));
  EXPECT_EQ(parts.look->route.halfWidthM, 0.0f);
  EXPECT_EQ(parts.look->routeMap.distance, nullptr);
}

}  // namespace
