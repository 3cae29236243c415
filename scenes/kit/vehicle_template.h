// Vehicles for every scene, built from their definitions: the drivable
// template (rigid body, controller, wheels, model, the effect lists of
// `muidparticles`, the route arrow's model, the engine sound) and the
// display-only copy that the garage shows and the pictures are taken of.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/render/material.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_definitions.h"

namespace kit {

// A scene's own parts for each vehicle (the route arrow's behaviour, say),
// added once everything else is in place and before any of it wakes.
using VehicleAttachStep =
    std::function<void(plat::GameObject& vehicle, const plat::VehicleDefinition& definition)>;

struct DrivableVehicleOptions {
  plat::VehicleBuildOptions build;  // tag "Player" unless told otherwise
  VehicleAttachStep attach;
};

plat::Ref<plat::GameObject> buildDrivableVehicle(plat::Runtime& runtime,
                                                 const plat::VehicleDefinition& definition,
                                                 const DrivableVehicleOptions& options = {});
plat::ObjectTemplate drivableVehicleTemplate(plat::VehicleDefinition definition,
                                             DrivableVehicleOptions options = {});
// One template per definition, in order: a play scene's vehicle list.
std::vector<plat::ObjectTemplate> drivableVehicleTemplates(
    const std::vector<plat::VehicleDefinition>& definitions,
    const DrivableVehicleOptions& options = {});

// The model only, wheels standing on the ground at y = 0 under the object's
// origin: no body, no controller, no tag, no sound.
plat::Ref<plat::GameObject> buildDisplayVehicle(plat::Runtime& runtime,
                                                const plat::VehicleDefinition& definition,
                                                const std::string& name,
                                                plat::GameObject* parent = nullptr);

// The model a vehicle is drawn with, as gameModel names it: "vehicles/vehicleN".
std::string vehicleModelName(const plat::VehicleDefinition& definition);

// The paint a vehicle is drawn with. The two hero vehicles (0 and 1) share
// one material each for as long as the current runtime lives, so a repaint in
// the garage reaches every scene's copy; the others get a material of their own.
std::shared_ptr<plat::Material> vehiclePaint(const plat::VehicleDefinition& definition);

// The shipped definitions, read once; a bad file or field is logged and
// replaced by the plain fallback, so a scene always has every vehicle.
const std::vector<plat::VehicleDefinition>& gameVehicles();
// The definition with that number, else the first one (with an error logged).
const plat::VehicleDefinition& vehicleNumbered(const std::vector<plat::VehicleDefinition>& list,
                                               int number);

}  // namespace kit
