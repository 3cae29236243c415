// A runtime with a physics world, ground to drive on and vehicles built from
// the shipped definitions.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"

namespace plat::testing {

inline const VehicleCatalog& shippedVehicles() {
  static const VehicleCatalog catalog = loadVehicleDefinitions(assetsDir() / "vehicles.json");
  return catalog;
}

class VehicleTest : public ::testing::Test {
 protected:
  VehicleTest() { Log::setEchoLevel(LogLevel::error); }

  void runSeconds(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) runtime.frame(1.0 / 60.0);
  }

  // A 400 m square slab whose top passes through the origin, tilted about x
  // (positive: a vehicle facing +z drives downhill).
  GameObject& makeGround(float slopeDeg = 0.0f) {
    GameObject& ground = *runtime.createObject("ground");
    const Quat tilt = eulerDegrees(slopeDeg, 0, 0);
    ground.transform().setPositionAndRotation(tilt * Vec3(0, -1, 0), tilt);
    ground.addBehaviour<Collider>(BoxShape{{200, 1, 200}});
    return ground;
  }

  // On the ground and facing +z (tilted with a slope), controlled from code.
  VehicleController& makeVehicle(int number = 0, Vec3 positionWS = {0, 0, 0}, float slopeDeg = 0.0f,
                                 float yawDeg = 0.0f) {
    const VehicleDefinition& definition =
        shippedVehicles().vehicles.at(static_cast<std::size_t>(number));
    const Quat rotation = eulerDegrees(slopeDeg, yawDeg, 0);
    const VehicleDimensions& d = definition.dimensions;
    const float rideHeight =
        0.5f * d.heightM + definition.tuning.suspensionRestLengthM + d.wheelRadiusM;
    Ref<GameObject> vehicle = runtime.instantiate(
        vehicleTemplate(definition), positionWS + rotation * Vec3(0, rideHeight, 0), rotation);
    auto& controller = *vehicle->getBehaviour<VehicleController>();
    controller.inputSource = InputSource::code;
    return controller;
  }

  static RigidBody& bodyOf(VehicleController& controller) {
    return *controller.gameObject().getBehaviour<RigidBody>();
  }

  Runtime runtime;
  PhysicsWorld world{runtime, PhysicsSettings{}};
};

inline constexpr DrivingInput kFullThrottle{.throttle = 1.0f};

}  // namespace plat::testing
