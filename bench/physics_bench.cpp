// `offroad --bench physics`: one fixed step of a computer-driven vehicle on a
// 257 × 257 heightfield with 50 trigger volumes, through the runtime and our
// physics layer, against stepping the very same Bullet world bare.
//
// A step through our layer is what a frame with one fixed step costs more
// than the same frame with none (time scale 0): the fixed-update calls, the
// code-move and drag pass, Bullet's step, the pose write-back and the contact
// notices. The whole frame is reported as well.
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "bench/bench.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTriggerCount = 50;
constexpr int kMeasuredSteps = 5000;  // 200 s of driving, half of it through our layer

// A loop of waypoints around the middle of the terrain, in its own plane.
std::vector<plat::Vec2> routeXZ() {
  std::vector<plat::Vec2> route;
  for (int i = 0; i < 16; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / 16.0f;
    route.push_back({256.0f + 170.0f * std::sin(angle), 256.0f + 130.0f * std::cos(angle)});
  }
  return route;
}

void buildScene(plat::Runtime& runtime, const plat::VehicleDefinition& definition) {
  const std::vector<plat::Vec2> route = routeXZ();
  auto grid = std::make_shared<plat::HeightGrid>(plat::generateTerrain({}, route));
  runtime.createObject("terrain")->addBehaviour<plat::Collider>(plat::HeightfieldShape{grid});

  std::vector<plat::Vec3> waypoints;
  for (const plat::Vec2 p : route) waypoints.push_back({p.x, grid->heightAt(p.x, p.y), p.y});
  for (int i = 0; i < kTriggerCount; ++i) {
    const plat::Vec2 p = route[static_cast<std::size_t>(i) % route.size()] +
                         plat::Vec2(static_cast<float>(i / 16) * 3.0f, 0.0f);
    plat::GameObject& gate = *runtime.createObject("gate" + std::to_string(i));
    gate.transform().setPosition({p.x, grid->heightAt(p.x, p.y) + 1.0f, p.y});
    gate.addBehaviour<plat::Collider>(plat::BoxShape{{4, 2, 1}},
                                      plat::ColliderSettings{.isTrigger = true});
  }
  const plat::Vec3 heading = waypoints[1] - waypoints[0];
  plat::Ref<plat::GameObject> car =
      runtime.instantiate(plat::vehicleTemplate(definition, {.tag = "AI", .computerDriven = true}),
                          waypoints[0] + plat::Vec3(0, 2, 0),
                          glm::angleAxis(std::atan2(heading.x, heading.z), plat::kUp));
  auto& driver = *car->getBehaviour<plat::ComputerDriver>();
  driver.setWaypoints({waypoints.begin() + 1, waypoints.end()});
  driver.setEnabled(true);
}

// The three measurements alternate one by one, so that all see the same
// stretch of the drive and the driver keeps the vehicle on its route.
void run() {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  const plat::VehicleCatalog catalog =
      plat::loadVehicleDefinitions(plat::assetsDir() / "vehicles.json");
  if (!catalog.ok()) {
    plat::Log::error("physics bench: vehicles.json has problems (see the warnings); not measured");
    return;
  }
  plat::Runtime runtime;
  plat::PhysicsWorld world(runtime);
  buildScene(runtime, catalog.vehicles[0]);
  const double step = runtime.config().fixedStepSeconds;
  for (int i = 0; i < 100; ++i) runtime.frame(step);

  btDiscreteDynamicsWorld& bare = world.bulletWorld();
  const auto stepSeconds = static_cast<btScalar>(step);
  using Micros = std::chrono::duration<double, std::micro>;
  Micros withStep{0};
  Micros withoutStep{0};
  Micros bareStep{0};
  for (int i = 0; i < kMeasuredSteps; ++i) {
    const auto start = Clock::now();
    runtime.frame(step);
    const auto stepped = Clock::now();
    bare.stepSimulation(stepSeconds, 0, stepSeconds);
    const auto bareDone = Clock::now();
    runtime.setTimeScale(0.0);
    runtime.frame(step);
    const auto idle = Clock::now();
    runtime.setTimeScale(1.0);
    withStep += stepped - start;
    bareStep += bareDone - stepped;
    withoutStep += idle - bareDone;
  }
  const double steps = kMeasuredSteps;
  const Micros layered = withStep - withoutStep;
  bench::report("physics step us", layered.count() / steps);
  bench::report("bare bullet step us", bareStep.count() / steps);
  bench::report("physics step ratio", layered / bareStep);
  bench::report("runtime frame with one step us", withStep.count() / steps);
}

const bool registered = bench::registerBench("physics", run);

}  // namespace
