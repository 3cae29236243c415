// A picture of each vehicle, for every list of vehicle pictures (garage,
// offers, versus screen): drawn once per run from the front three-quarters
// over a transparent background and kept among the named textures. Pictures
// asked for later (a list's always) are named at once and drawn a few a frame
// after the next frame, so they never delay the frame that asks; until then
// they are transparent. Without a
// GPU context (headless) only the name is given, so scripts can still tell
// which vehicle an image shows (`picture OBJECT == "vehicle-3"`).
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/vehicle/vehicle_definitions.h"

namespace kit {

// "vehicle-3" for vehicle 3.
std::string vehiclePictureName(int number);
// The picture's name, for an image's picture, drawn at once.
std::string vehiclePicture(plat::Runtime& runtime, const plat::VehicleDefinition& definition);
// The picture's name at once, for an image's picture; drawn after the next frame.
std::string vehiclePictureLater(plat::Runtime& runtime, const plat::VehicleDefinition& definition);
// A picture already named is drawn again after the next frame (a repainted vehicle); the old
// one shows until then.
void redrawVehiclePicture(plat::Runtime& runtime, const plat::VehicleDefinition& definition);
// One name per definition, in order; nothing is drawn yet.
std::vector<std::string> vehiclePictureNames(
    const std::vector<plat::VehicleDefinition>& definitions);
// Draws, after the next frame, the picture that `name` names if one of the
// definitions has it.
void drawVehiclePictureNamed(plat::Runtime& runtime,
                             const std::vector<plat::VehicleDefinition>& definitions,
                             const std::string& name);

}  // namespace kit
