/*
 * Checks the computer driver on full physics runs, both on a closed loop over generated terrain
 * and on short open routes over plain ground. driveLoop builds a fresh world, puts a car on the
 * first waypoint and reports laps and the final pose, which the tests hold against time limits or
 * against a second run. The route tests add a driver to a fixture vehicle and check how it
 * finishes and how it reacts to being switched off.
 */
#include "platform/vehicle/computer_driver.h"

#include <cstring>

#include "platform/physics/terrain.h"
#include "tests/platform/vehicle/vehicle_fixture.h"

namespace plat::testing {
namespace {

// 129 samples spaced 2 m apart span 256 m, so this offset centres the terrain on the world origin.
constexpr Vec3 kTerrainOriginWS{-128.0f, 0.0f, -128.0f};

// A rounded rectangle of about 560 m, in the terrain's own plane.
std::vector<Vec2> loopPath() {
  return {{48, 48}, {128, 40}, {208, 48}, {216, 128}, {208, 208}, {128, 216}, {48, 208}, {40, 128}};
}

struct LapRun {
  // The lap time is that of the first lap only, and stays 0 if none is finished.
  int laps = 0;
  double lapSeconds = 0.0;
  Vec3 finalPosition{0.0f};
  Quat finalRotation = identityRotation();
};

// Drives the loop on rolling ground (levelled only along the route) for a
// fixed number of simulated seconds.
LapRun driveLoop(double seconds) {
  // Nothing is shared between calls, which the bit-for-bit comparison depends on.
  Runtime runtime;
  PhysicsWorld world(runtime);
  const std::vector<Vec2> path = loopPath();
  auto grid = std::make_shared<HeightGrid>(generateTerrain(
      TerrainSettings{
          .columns = 129, .rows = 129, .cellSizeM = 2.0f, .seed = 11, .amplitudeM = 4.0f},
      path));
  GameObject& ground = *runtime.createObject("terrain");
  ground.transform().setPosition(kTerrainOriginWS);
  ground.addBehaviour<Collider>(HeightfieldShape{grid});

  std::vector<Vec3> waypoints;
  // A path point's y becomes world z, and the height comes from the same grid the collider uses.
  for (const Vec2 p : path)
    waypoints.push_back(kTerrainOriginWS + Vec3(p.x, grid->heightAt(p.x, p.y), p.y));
  const VehicleDefinition& definition = shippedVehicles().vehicles.at(8);
  // Starts 2 m above the waypoint, clear of the ground, and drops onto it.
  const Vec3 start = waypoints[0] + Vec3(0, 2.0f, 0);
  const Vec3 heading = waypoints[1] - waypoints[0];
  // At zero yaw a vehicle faces +z, hence atan2 of x over z. The first leg (80, -8) gives about 96
  // degrees.
  Ref<GameObject> car =
      runtime.instantiate(vehicleTemplate(definition, {.tag = "AI", .computerDriven = true}), start,
                          glm::angleAxis(std::atan2(heading.x, heading.z), kUp));
  auto& driver = *car->getBehaviour<ComputerDriver>();
  driver.settings.targetSpeedKmh = 55.0f;
  // The car already stands on waypoint 0, so that one goes last and a lap ends back at the start.
  std::vector<Vec3> route(waypoints.begin() + 1, waypoints.end());
  route.push_back(waypoints[0]);
  driver.setWaypoints(route);
  // A driver made through the template starts switched off.
  driver.setEnabled(true);

  LapRun run;
  const int frames = static_cast<int>(seconds * 60.0);
  for (int frame = 1; frame <= frames; ++frame) {
    runtime.frame(1.0 / 60.0);
    // Must come before laps is updated, as it looks for the frame in which the count leaves 0.
    if (run.laps == 0 && driver.lapsCompleted() == 1) run.lapSeconds = frame / 60.0;
    run.laps = driver.lapsCompleted();
  }
  run.finalPosition = car->transform().position();
  run.finalRotation = car->transform().rotation();
  return run;
}

TEST(ComputerDriverTest, LapsAClosedLoopOnUnevenGroundWithinTime) {
  Log::setEchoLevel(LogLevel::error);
  const LapRun run = driveLoop(90.0);
  EXPECT_GE(run.laps, 1);
  EXPECT_GT(run.lapSeconds, 20.0);  // 560 m cannot be done faster at 55 km/h
  EXPECT_LT(run.lapSeconds, 80.0);
}

TEST(ComputerDriverTest, SameRunTwiceEndsBitForBitInTheSamePlace) {
  Log::setEchoLevel(LogLevel::error);
  const LapRun first = driveLoop(20.0);
  const LapRun second = driveLoop(20.0);
  EXPECT_EQ(std::memcmp(&first.finalPosition, &second.finalPosition, sizeof(Vec3)), 0);
  EXPECT_EQ(std::memcmp(&first.finalRotation, &second.finalRotation, sizeof(Quat)), 0);
  // Shows that the car really travelled; two cars that never moved would also match.
  EXPECT_GT(glm::length(first.finalPosition - (kTerrainOriginWS + Vec3(48, 0, 48))), 50.0f);
}

class ComputerDriverRouteTest : public VehicleTest {
 protected:
  ComputerDriver& makeDriven() {
    VehicleController& car = makeVehicle();
    return car.gameObject().addBehaviour<ComputerDriver>(
        ComputerDriverSettings{.targetSpeedKmh = 40.0f, .closedLoop = false});
  }
};

TEST_F(ComputerDriverRouteTest, OpenRouteEndsStoppedAtItsLastWaypoint) {
  makeGround();
  ComputerDriver& driver = makeDriven();
  // The target is the last point, x 30 and z 80; height is left out of the distance check.
  driver.setWaypoints({{0, 0, 40}, {30, 0, 80}});
  runSeconds(25.0);
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(driver.lapsCompleted(), 0);
  const Vec3 p = driver.transform().position();
  EXPECT_LT(glm::length(Vec2(p.x - 30, p.z - 80)), 20.0f);
  EXPECT_LT(std::abs(driver.gameObject().getBehaviour<VehicleController>()->speedKmh()), 1.0f);
}

TEST_F(ComputerDriverRouteTest, SwitchedOffDriverGivesNoInput) {
  makeGround();
  ComputerDriver& driver = makeDriven();
  driver.setWaypoints({{0, 0, 60}});
  driver.setEnabled(false);
  runSeconds(3.0);
  // A little movement is allowed for settling on the suspension.
  EXPECT_LT(std::abs(driver.transform().position().z), 0.3f);
  driver.setEnabled(true);
  runSeconds(3.0);
  EXPECT_GT(driver.transform().position().z, 5.0f);
}

}  // namespace
}  // namespace plat::testing
