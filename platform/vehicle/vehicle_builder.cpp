/*
 * Assembles a vehicle as one object tree: the root, a child with the chassis collider, then the
 * rigid body, the controller, its wheel objects and the effect anchors. One set of dimensions
 * sizes the box, the wheel hard points and the anchors, so they stay in step. The engine sound
 * object hangs under a shared container instead of the vehicle.
 */
#include "platform/vehicle/vehicle_builder.h"

#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"

namespace plat {
namespace {

constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

void addAnchor(Runtime& runtime, GameObject& vehicle, const std::string& name, Vec3 positionOS) {
  runtime.createObject(name, &vehicle)->transform().setLocalPosition(positionOS);
}

// Effect anchors: sprays behind each wheel, flames at the exhausts, the
// arrow above the roof.
void addEffectAnchors(Runtime& runtime, GameObject& vehicle, const VehicleDimensions& d) {
  const float halfHeight = 0.5f * d.heightM;
  const WheelLayout wheels = wheelLayoutFor(d);
  for (int i = 0; i < kSprayCount; ++i) {
    // One wheel radius down and one back: a radius of 0.4 moves the anchor to y - 0.4 and z - 0.4.
    // The index runs over the hard points, so there can't be more sprays than wheels.
    const Vec3 behindWheel = wheels.hardPointsOS[static_cast<std::size_t>(i)] +
                             Vec3(0, -d.wheelRadiusM, -d.wheelRadiusM);
    addAnchor(runtime, vehicle, "mudParticles" + std::to_string(i), behindWheel);
    addAnchor(runtime, vehicle, "waterParticles" + std::to_string(i), behindWheel);
  }
  for (int i = 0; i < kFlameCount; ++i) {
    const float side = i == 0 ? -0.3f : 0.3f;
    addAnchor(runtime, vehicle, "flames" + std::to_string(i),
              {side * d.trackM, -0.3f * halfHeight, -0.5f * d.lengthM});
  }
  addAnchor(runtime, vehicle, "arrow", {0, halfHeight + 1.0f, 0});
}

}  // namespace

// The order is front left, front right, rear left, rear right, as in kWheelNames; the controller
// takes indices 0 and 1 as the front. A track of 1.6, wheelbase of 2.6 and height of 1.2 put the
// front left at (-0.8, -0.6, 1.3).
WheelLayout wheelLayoutFor(const VehicleDimensions& d) {
  const float x = 0.5f * d.trackM;
  const float z = 0.5f * d.wheelbaseM;
  const float y = -0.5f * d.heightM;  // the chassis floor
  return WheelLayout{{Vec3{-x, y, z}, Vec3{x, y, z}, Vec3{-x, y, -z}, Vec3{x, y, -z}},
                     d.wheelRadiusM};
}

GameObject& audioContainer(Runtime& runtime) {
  if (GameObject* found = runtime.find(kAudioContainerName)) return *found;
  return *runtime.createObject(kAudioContainerName);
}

Ref<GameObject> buildVehicle(Runtime& runtime, const VehicleDefinition& definition,
                             const VehicleBuildOptions& options) {
  Runtime::BuildScope build(runtime);
  const VehicleDimensions& d = definition.dimensions;
  Ref<GameObject> vehicle = runtime.createObject(definition.name);
  vehicle->setTag(options.tag);

  GameObject& body = *runtime.createObject("Body", vehicle.get());
  body.addBehaviour<Collider>(BoxShape{0.5f * Vec3(d.widthM, d.heightM, d.lengthM)},
                              ColliderSettings{.friction = 0.5f});
  vehicle->addBehaviour<RigidBody>(
      RigidBodySettings{.massKg = definition.massKg,
                        .drag = options.drag,
                        .angularDrag = 0.05f,
                        .centerOfMassOS = definition.tuning.centerOfMassOS});
  // The controller looks for its rigid body on its own object in awake, so both belong on the
  // root.
  auto& controller = vehicle->addBehaviour<VehicleController>(definition.tuning, wheelLayoutFor(d));
  for (std::size_t i = 0; i < 4; ++i)
    controller.wheelObjects[i] = runtime.createObject(kWheelNames[i], vehicle.get());
  // Not a child of the vehicle, so the controller destroys it in onDestroy.
  controller.engineAudio =
      runtime.createObject(definition.name + " Engine", &audioContainer(runtime));
  addEffectAnchors(runtime, *vehicle, d);
  if (options.computerDriven) vehicle->addBehaviour<ComputerDriver>().setEnabled(false);
  return vehicle;
}

ObjectTemplate vehicleTemplate(VehicleDefinition definition, VehicleBuildOptions options) {
  // The closure owns its copies, so it can build again after the caller's arguments are gone.
  return [definition = std::move(definition), options = std::move(options)](Runtime& runtime) {
    return buildVehicle(runtime, definition, options);
  };
}

}  // namespace plat
