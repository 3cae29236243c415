/*
 * Tests terrain generation and the collider shapes made from shared or listed geometry. Heights
 * read from a generated grid serve as the reference for downward rays and for comparing terrain
 * with and without a path. Mesh and hull are checked together by letting one come to rest on the
 * other.
 */
#include "platform/physics/terrain.h"

#include "tests/platform/physics/physics_fixture.h"

namespace plat::testing {
namespace {

class TerrainTest : public PhysicsTest {};

TEST_F(TerrainTest, HeightfieldColliderMatchesItsGridWhereverItIsPlaced) {
  // 33 by 17 points at 2 m spacing span 64 by 32 m, so the samples cover a corner, grid points,
  // cell interiors and a spot just inside the far edge.
  auto grid = std::make_shared<HeightGrid>(
      generateTerrain(TerrainSettings{.columns = 33, .rows = 17, .cellSizeM = 2.0f, .seed = 7}));
  GameObject& ground = makeObject("ground", {-10, 3, 20});
  ground.addBehaviour<Collider>(HeightfieldShape{grid});
  for (const Vec2 sample :
       {Vec2{0, 0}, Vec2{10, 6}, Vec2{37, 29}, Vec2{63.9f, 31.9f}, Vec2{31, 3}}) {
    // The object's position is the grid's corner, not its centre, so a sample is simply added to
    // it.
    const auto hit = world.raycast(Vec3(-10 + sample.x, 100, 20 + sample.y), {0, -1, 0}, 200.0f);
    ASSERT_TRUE(hit) << sample.x << ", " << sample.y;
    EXPECT_EQ(hit->object, &ground);
    EXPECT_NEAR(hit->pointWS.y, 3.0f + grid->heightAt(sample.x, sample.y), 0.02f)
        << sample.x << ", " << sample.y;
  }
}

TEST_F(TerrainTest, GeneratorIsSeededAndLevelsItsCorridor) {
  const TerrainSettings settings{.columns = 65, .rows = 65, .cellSizeM = 2.0f, .seed = 3};
  const std::vector<Vec2> path{{10, 10}, {120, 10}, {120, 120}};
  const HeightGrid a = generateTerrain(settings, path);
  EXPECT_EQ(a.heightsM, generateTerrain(settings, path).heightsM);
  EXPECT_NE(a.heightsM, generateTerrain({.columns = 65, .rows = 65, .seed = 4}, path).heightsM);

  const HeightGrid rough = generateTerrain(settings);
  // Along the path, the ground changes more gently than the same ground left rough.
  float corridorStep = 0.0f;
  float roughStep = 0.0f;
  // Walks the first leg in grid-sized steps and keeps the largest height change of each terrain.
  for (float x = 12; x < 118; x += 2.0f) {
    corridorStep = std::max(corridorStep, std::abs(a.heightAt(x + 2, 10) - a.heightAt(x, 10)));
    roughStep = std::max(roughStep, std::abs(rough.heightAt(x + 2, 10) - rough.heightAt(x, 10)));
  }
  EXPECT_LT(corridorStep, 0.6f * roughStep);
  // Far from the path the ground is untouched.
  EXPECT_EQ(a.heightAt(60, 100), rough.heightAt(60, 100));
}

TEST_F(TerrainTest, TriangleMeshAndConvexHullCollide) {
  auto mesh = std::make_shared<TriangleMesh>(
      TriangleMesh{.verticesOS = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                   .indices = {0, 2, 1, 0, 3, 2}});
  GameObject& floor = makeObject("floor", {0, 0, 0});
  floor.addBehaviour<Collider>(TriangleMeshShape{mesh});
  GameObject& rock = makeObject("rock", {0, 3, 0});
  // The base lies 1 m below the hull's origin, so the rock rests with its origin at y = 1.
  rock.addBehaviour<Collider>(ConvexHullShape{{{-1, -1, -1}, {1, -1, -1}, {0, -1, 1}, {0, 1, 0}}});
  RigidBody& body = rock.addBehaviour<RigidBody>();
  runSeconds(3.0);
  EXPECT_NEAR(body.transform().position().y, 1.0f, 0.1f);
}

}  // namespace
}  // namespace plat::testing
