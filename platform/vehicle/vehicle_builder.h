// Builds drivable vehicles from their definitions: the object tagged for the
// triggers with its rigid body, chassis collider and controller, the wheel
// objects, the named children where effects and the direction arrow go, and
// the engine sound's place in the "All Audio Sources" container.
#pragma once

#include <string>

#include "platform/core/runtime.h"
#include "platform/vehicle/vehicle_definitions.h"

namespace plat {

inline constexpr const char* kAudioContainerName = "All Audio Sources";
inline constexpr int kSprayCount = 4;  // mud and water sprays, one of each per wheel
inline constexpr int kFlameCount = 2;

struct VehicleBuildOptions {
  std::string tag = "Player";
  bool computerDriven = false;  // adds a computer driver, switched off
  float drag = 0.01f;
};

// Children: "Body" (the chassis collider), "WheelFL", "WheelFR", "WheelRL",
// "WheelRR", and the places of the effect lists and the route arrow, named
// after the fields that refer to them: "mudParticles0".."3",
// "waterParticles0".."3", "flames0".."1", "arrow".
Ref<GameObject> buildVehicle(Runtime& runtime, const VehicleDefinition& definition,
                             const VehicleBuildOptions& options = {});
// A template for Runtime::instantiate.
ObjectTemplate vehicleTemplate(VehicleDefinition definition, VehicleBuildOptions options = {});
// The container of every vehicle's sounds, created when the scene has none.
GameObject& audioContainer(Runtime& runtime);
// Wheel hard points for a definition's dimensions.
WheelLayout wheelLayoutFor(const VehicleDimensions& dimensions);

}  // namespace plat
