/*
 * Drives shipped vehicles over flat and tilted ground and checks how they move: under throttle and
 * steering, at their speed limit, with no pedal, and under drag, outside forces, teleports and a
 * kinematic hold. Most tests lay the ground, place a vehicle, let it settle, set an input that
 * stays in force over the following frames, and then measure position or speed. Push supplies
 * forces that do not come from the vehicle's own drive. Tests that go through several slopes
 * destroy the ground and the car and run a frame before they build the next pair.
 */
#include "platform/vehicle/vehicle_controller.h"

#include "tests/platform/vehicle/vehicle_fixture.h"

namespace plat::testing {
namespace {

// Pushes the vehicle along its own forward axis at every step.
struct Push : Behaviour {
  // Has to be set before the next physics step, as fixedUpdate() uses it without a check. The
  // tests assign it right after adding the behaviour, before a frame runs.
  RigidBody* body = nullptr;
  float forceN = 0.0f;
  void fixedUpdate() override { body->addRelativeForce({0, 0, forceN}); }
};

TEST_F(VehicleTest, AcceleratesOnFlatGroundAndStopsWhenSwitchedOffWithHighDrag) {
  makeGround();
  VehicleController& car = makeVehicle();
  runSeconds(1.0);  // settle on the suspension
  // Taken after settling, because the vehicle is placed with its suspension at full rest length
  // and sinks under its own weight.
  const float restY = car.transform().position().y;
  car.setInput(kFullThrottle);
  runSeconds(5.0);
  EXPECT_GT(car.speedKmh(), 40.0f);
  EXPECT_GT(car.transform().position().z, 20.0f);
  EXPECT_NEAR(car.transform().position().y, restY, 0.15f);
  EXPECT_NEAR(car.transform().position().x, 0.0f, 0.5f);

  car.setControlEnabled(false);
  // The throttle is still set to full, so stopping also shows that a switched off vehicle ignores
  // it.
  bodyOf(car).drag = 50.0f;
  runSeconds(1.0);
  EXPECT_LT(std::abs(car.speedKmh()), 1.0f);
}

TEST_F(VehicleTest, SwitchedOffVehicleRollsOnItsWheels) {
  makeGround();
  VehicleController& car = makeVehicle();
  runSeconds(1.0);
  car.setInput(kFullThrottle);
  runSeconds(3.0);
  car.setControlEnabled(false);
  const float launchKmh = car.speedKmh();
  runSeconds(2.0);
  EXPECT_GT(car.speedKmh(), 0.8f * launchKmh);  // drag 0.01: it rolls on freely
}

TEST_F(VehicleTest, SteeringRightTurnsTowardPlusX) {
  makeGround();
  VehicleController& car = makeVehicle();
  runSeconds(1.0);
  car.setInput({.throttle = 0.6f, .steer = 1.0f});
  runSeconds(3.0);
  EXPECT_GT(car.transform().position().x, 3.0f);
  EXPECT_GT(car.transform().forward().x, 0.5f);
}

TEST_F(VehicleTest, MaximumSpeedHoldsUphillAndDownhill) {
  struct Case {
    float slopeDeg;
  };
  // A negative angle is uphill and a positive one downhill. The start point is turned by the same
  // tilt, so it lies on the slab 150 m behind the middle. At 30 km/h (8.3 m/s) the 8.5 s of a
  // round cover about 71 m, well within the 350 m ahead.
  for (const Case c : {Case{-8.0f}, Case{0.0f}, Case{12.0f}}) {
    GameObject& ground = makeGround(c.slopeDeg);
    VehicleController& car =
        makeVehicle(0, eulerDegrees(c.slopeDeg, 0, 0) * Vec3(0, 0, -150), c.slopeDeg);
    car.setMaxSpeedKmh(30.0f);
    runSeconds(0.5);
    car.setInput(kFullThrottle);
    runSeconds(6.0);
    // Both start beyond any real speed, so the first sample replaces them. Every frame of the two
    // seconds is sampled, since one reading at the end would miss a limiter that swings around its
    // target.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
      runtime.frame(1.0 / 60.0);
      lowest = std::min(lowest, car.speedKmh());
      highest = std::max(highest, car.speedKmh());
    }
    EXPECT_LT(highest, 31.0f) << "slope " << c.slopeDeg;
    EXPECT_GT(lowest, 26.0f) << "slope " << c.slopeDeg;
    // All slabs pass through the origin, so one left over would cut through the next. The frame
    // lets the destruction happen before new ones are made.
    runtime.destroy(ground);
    runtime.destroy(car.gameObject());
    runtime.frame(1.0 / 60.0);
  }
}

// No pedal at a crawl: held as a parked vehicle is, on the flat and on a
// gentle slope; a steep slope, an outside push or switching the control off
// still moves it.
TEST_F(VehicleTest, NoPedalHoldsAParkedVehicleThatASteepSlopePushOrSwitchOffStillMoves) {
  struct Case {
    const char* what;
    float slopeDeg;
    float pushN;
    bool controlOn;
    bool moves;
  };
  const Case cases[] = {
      {"flat", 0.0f, 0.0f, true, false},
      {"gentle slope", 6.0f, 0.0f, true, false},
      {"steep slope", 20.0f, 0.0f, true, true},
      {"pushed", 0.0f, 8000.0f, true, true},
      {"switched off on a gentle slope", 6.0f, 0.0f, false, true},
  };
  for (const Case& c : cases) {
    GameObject& ground = makeGround(c.slopeDeg);
    VehicleController& car = makeVehicle(0, {}, c.slopeDeg);
    car.setControlEnabled(c.controlOn);
    // The first three seconds let the vehicle drop and settle, so that this movement does not
    // count toward the 5 cm allowed to a held one. A vehicle that does not hold may already be
    // rolling by then.
    runSeconds(3.0);
    const Vec3 start = car.transform().position();
    // Added in every case, so the rows differ in their numbers alone; a force of 0 N changes
    // nothing.
    auto& push = car.gameObject().addBehaviour<Push>();
    push.body = &bodyOf(car);
    push.forceN = c.pushN;
    runSeconds(6.0);
    const float moved = glm::distance(car.transform().position(), start);
    if (c.moves)
      EXPECT_GT(moved, 2.0f) << c.what;
    else
      EXPECT_LT(moved, 0.05f) << c.what;
    runtime.destroy(ground);
    runtime.destroy(car.gameObject());
    runtime.frame(1.0 / 60.0);
  }
}

TEST_F(VehicleTest, CrawlSpeedCrawls) {
  makeGround();
  VehicleController& car = makeVehicle();
  car.setMaxSpeedKmh(4.0f);
  runSeconds(1.0);
  car.setInput(kFullThrottle);
  runSeconds(4.0);
  const float startZ = car.transform().position().z;
  float highest = 0.0f;
  // 600 frames are 10 s. At 4 km/h that makes about 11 m, and the 8 m asked for below means an
  // average of at least 2.9 km/h, so a vehicle that stutters or stalls at the cap fails.
  for (int frame = 0; frame < 600; ++frame) {
    runtime.frame(1.0 / 60.0);
    highest = std::max(highest, car.speedKmh());
  }
  EXPECT_LT(highest, 4.5f);
  // 10 s at close to 4 km/h (1.1 m/s).
  EXPECT_GT(car.transform().position().z - startZ, 8.0f);
}

// Four-wheel drive in the off-road levels: crawl-capped drive plus a push.
TEST_F(VehicleTest, OutsidePushTakesACappedVehicleBeyondItsMaximumSpeed) {
  makeGround();
  VehicleController& car = makeVehicle();
  car.setMaxSpeedKmh(4.0f);
  runSeconds(1.0);
  car.setInput(kFullThrottle);
  auto& push = car.gameObject().addBehaviour<Push>();
  push.body = &bodyOf(car);
  // The limit holds back the vehicle's own drive and does not brake it, so an outside force can
  // carry it far past 4 km/h.
  push.forceN = 1.0e4f;
  runSeconds(5.0);
  EXPECT_GT(car.speedKmh(), 15.0f);
}

TEST_F(VehicleTest, HigherDragSlowsARollingVehicleMeasurably) {
  makeGround();
  float rolledKmh[2] = {};
  const float drags[2] = {0.01f, 1.5f};
  for (int i = 0; i < 2; ++i) {
    // The second vehicle starts 10 m to the side, clear of the first one's lane. Both get the same
    // run-up, and drag is changed after it, so the difference comes from the two seconds of
    // rolling.
    VehicleController& car = makeVehicle(0, {static_cast<float>(i) * 10.0f, 0, 0});
    runSeconds(1.0);
    car.setInput(kFullThrottle);
    runSeconds(3.0);
    car.setControlEnabled(false);
    bodyOf(car).drag = drags[i];
    runSeconds(2.0);
    rolledKmh[i] = car.speedKmh();
    runtime.destroy(car.gameObject());
  }
  EXPECT_LT(rolledKmh[1], 0.2f * rolledKmh[0]);
}

TEST_F(VehicleTest, RelativeForcePushesAlongTheVehiclesForward) {
  makeGround();
  // Facing +x makes the vehicle's forward differ from the world's: a force applied along world z
  // would show in moved.z. At about 10 m/s² the vehicle covers some 20 m in 2 s, so 8 m leaves
  // ample room for losses.
  VehicleController& car = makeVehicle(0, {}, 0.0f, 90.0f);
  car.setControlEnabled(false);
  runSeconds(1.0);
  const Vec3 start = car.transform().position();
  auto& push = car.gameObject().addBehaviour<Push>();
  push.body = &bodyOf(car);
  push.forceN = 1.6e4f;
  runSeconds(2.0);
  const Vec3 moved = car.transform().position() - start;
  EXPECT_GT(moved.x, 8.0f);  // about 10 m/s² for 2 s
  EXPECT_LT(std::abs(moved.z), 0.05f * moved.x);
}

TEST_F(VehicleTest, TeleportedVehicleKeepsItsVelocity) {
  makeGround();
  VehicleController& car = makeVehicle();
  runSeconds(1.0);
  car.setInput(kFullThrottle);
  runSeconds(3.0);
  // The pedal is released first, so the engine cannot make up for speed lost in the jump. The
  // rotation is passed back unchanged, which keeps the velocity pointing along the vehicle.
  car.setInput({});
  const float before = car.speedKmh();
  car.transform().setPositionAndRotation({30, 1.5f, -40}, car.transform().rotation());
  runtime.frame(1.0 / 60.0);
  runtime.frame(1.0 / 60.0);
  EXPECT_NEAR(car.transform().position().x, 30.0f, 0.1f);
  EXPECT_NEAR(car.speedKmh(), before, 0.03f * before);
}

TEST_F(VehicleTest, KinematicVehicleIsHeldForEightSecondsAndDrivesOnWhenReleased) {
  makeGround();
  VehicleController& car = makeVehicle();
  runSeconds(1.0);
  car.setInput(kFullThrottle);
  runSeconds(2.0);
  bodyOf(car).setKinematic(true);
  runtime.frame(1.0 / 60.0);
  // Read one frame after the switch, so the comparison can be exact: eight seconds of full
  // throttle must not move the body at all. The input stays set, and the vehicle drives on after
  // its release without a new one.
  const Vec3 held = car.transform().position();
  runSeconds(8.0);
  EXPECT_EQ(car.transform().position(), held);
  bodyOf(car).setKinematic(false);
  runSeconds(2.0);
  EXPECT_GT(car.transform().position().z - held.z, 3.0f);
}

}  // namespace
}  // namespace plat::testing
