// The minimap's frame shows every mark with room to spare, the route's dots are
// evenly spaced, and a vehicle's dot follows it, gone while there is no vehicle.
#include "platform/vehicle/minimap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/ui_rect.h"

namespace {

using plat::MapFrame;
using plat::Vec2;
using plat::Vec3;

// The points span 100 m in x and 200 m in z, and the margin leaves 180 - 2 * 10 = 160 px. The
// longer side sets the scale, 160 / 200 = 0.8 px per metre, so z = 200 lands at y = 10 and z = 0
// at y = 170.
TEST(MapFrame, FitsEveryPointInsideItsMargin) {
  const std::vector<Vec3> points{{-50, 0, 0}, {50, 3, 200}, {10, 0, 100}};
  const MapFrame frame = MapFrame::fitting(points, {180, 180}, 10);
  for (const Vec3& p : points) {
    const Vec2 at = frame.toMap(p);
    EXPECT_GE(at.x, 10 - 1e-3f);
    EXPECT_LE(at.x, 170 + 1e-3f);
    EXPECT_GE(at.y, 10 - 1e-3f);
    EXPECT_LE(at.y, 170 + 1e-3f);
  }
  // The longer side (200 m of z) fills the room; forward (+z) is up.
  EXPECT_NEAR(frame.toMap({0, 0, 200}).y, 10, 1e-3f);
  EXPECT_NEAR(frame.toMap({0, 0, 0}).y, 170, 1e-3f);
}

TEST(MapFrame, PointsBeyondItStayOnTheMapsEdge) {
  const MapFrame frame = MapFrame::fitting({{0, 0, 0}, {100, 0, 100}}, {100, 100}, 0);
  // The scale is 1 px per metre, so unclamped this point would land at (1000, 1100). Each axis is
  // held to the map's size by itself, which gives the bottom right corner.
  EXPECT_EQ(frame.toMap({1000, 0, -1000}), (Vec2{100, 100}));
}

// Neither no points nor a single one has any extent, so dividing the room by the span would give
// an infinite scale and spoil every position computed from it.
TEST(MapFrame, ASinglePointOrNoneGivesAFiniteScale) {
  for (const auto& points : {std::vector<Vec3>{}, std::vector<Vec3>{{5, 0, 5}}}) {
    const MapFrame frame = MapFrame::fitting(points, {100, 100}, 10);
    EXPECT_TRUE(std::isfinite(frame.pxPerMetre));
    EXPECT_GT(frame.pxPerMetre, 0.0f);
  }
}

TEST(PointsAlong, SpacesDotsEvenlyAcrossCorners) {
  // Distance is counted along the route and carried over the corner at 10 m: the dot at 12 m lies
  // 2 m into the second leg, at (10, 0, 2). The route is 20 m long, a multiple of the spacing, so
  // the last dot falls on its end.
  const auto dots = plat::pointsAlong({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 4.0f);
  ASSERT_EQ(dots.size(), 6u);  // at 0, 4, 8, 12, 16, 20 metres
  EXPECT_EQ(dots[2], (Vec3{8, 0, 0}));
  EXPECT_EQ(dots[3], (Vec3{10, 0, 2}));
  EXPECT_EQ(dots[5], (Vec3{10, 0, 10}));
}

TEST(PointsAlong, NoSpacingOrNoRouteGivesWhatItCan) {
  EXPECT_TRUE(plat::pointsAlong({}, 4.0f).empty());
  // A spacing of zero would never advance along the route, so it yields no dots. Two equal points
  // make a route of no length, which still gets the dot at its start.
  EXPECT_TRUE(plat::pointsAlong({{0, 0, 0}, {10, 0, 0}}, 0.0f).empty());
  EXPECT_EQ(plat::pointsAlong({{1, 0, 1}, {1, 0, 1}}, 4.0f).size(), 1u);
}

TEST(Minimap, AVehiclesDotFollowsItAndHidesWithoutIt) {
  plat::Runtime runtime;
  plat::GameObject& map = *runtime.createObject("minimap");
  map.addBehaviour<plat::UiRect>();
  plat::GameObject& dot = *runtime.createObject("playerDot", &map);
  auto& dotRect = dot.addBehaviour<plat::UiRect>();
  plat::GameObject& car = *runtime.createObject("car");
  plat::GameObject* followed = &car;
  auto& minimap = map.addBehaviour<plat::Minimap>();
  minimap.frame = MapFrame::fitting({{0, 0, 0}, {100, 0, 100}}, {100, 100}, 0);
  // The lambda captures the variable by reference and the minimap asks it again as frames run, so
  // assigning to followed below is enough to change or remove what the dot follows.
  minimap.markers.push_back({&dotRect, [&followed] { return followed; }});

  // The frame maps 100 m to 100 px with +z up, so the far right corner of the area becomes (100,
  // 0), and its middle (50, 50). The dot moves when a frame runs, not when the car is moved.
  car.transform().setPosition({100, 0, 100});
  runtime.frame(1.0 / 60);
  EXPECT_EQ(dotRect.offset, (Vec2{100, 0}));
  car.transform().setPosition({50, 0, 50});
  runtime.frame(1.0 / 60);
  EXPECT_EQ(dotRect.offset, (Vec2{50, 50}));
  EXPECT_TRUE(dot.activeSelf());

  followed = nullptr;
  runtime.frame(1.0 / 60);
  EXPECT_FALSE(dot.activeSelf());
  followed = &car;
  runtime.frame(1.0 / 60);
  EXPECT_TRUE(dot.activeSelf());
}

}  // namespace
