// Vehicle definitions read from assets/vehicles.json: one entry per vehicle
// number (0 the first hero vehicle, 1 the two-door hero vehicle, 8 and up the
// race vehicles) with its size, mass, tuning, colours and price. Reading
// validates every field; an error names the file and the field.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/vehicle_tuning.h"

namespace plat {

struct VehicleDimensions {
  float widthM = 1.9f;
  float lengthM = 4.4f;
  float heightM = 1.0f;  // of the chassis box
  float wheelbaseM = 2.7f;
  float trackM = 1.7f;
  float wheelRadiusM = 0.42f;
};

struct VehicleColors {
  Color body;
  Color trim{0.1f, 0.1f, 0.1f, 1.0f};
};

struct VehicleDefinition {
  int number = 0;
  std::string name;
  int price = 0;  // coins; 0 means owned from the start
  float massKg = 1500.0f;
  VehicleDimensions dimensions;
  VehicleColors colors;
  VehicleTuning tuning;
};

struct VehicleCatalog {
  std::vector<VehicleDefinition> vehicles;
  std::string error;  // empty when the file was read and valid
  bool ok() const { return error.empty(); }
};

inline constexpr int kMinimumVehicleCount = 16;
inline constexpr int kFirstRaceVehicle = 8;

VehicleCatalog loadVehicleDefinitions(const std::filesystem::path& file);
// `sourceName` names the file in errors.
VehicleCatalog parseVehicleDefinitions(const std::string& text, const std::string& sourceName);
// Plain vehicles numbered 0 to 15 with the default tuning (0 and 8 free), for
// a game that must go on when the file cannot be used.
std::vector<VehicleDefinition> fallbackVehicles();

}  // namespace plat
