// Vehicle definitions read from assets/vehicles.json: one entry per vehicle
// number (0 the first hero vehicle, 1 the two-door hero vehicle, 8 and up the
// race vehicles) with its size, mass, tuning, colours and price. Every field
// is checked; a bad one is reported with the file and the field and takes the
// built-in vehicle's value, so there is always something to drive.
#pragma once

#include <cstddef>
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
  std::vector<VehicleDefinition> vehicles;  // never fewer than kMinimumVehicleCount
  std::size_t problems = 0;                 // warnings written while reading
  bool ok() const { return problems == 0; }
};

inline constexpr int kMinimumVehicleCount = 16;
inline constexpr int kFirstRaceVehicle = 8;

VehicleCatalog loadVehicleDefinitions(const std::filesystem::path& file);
// `sourceName` names the file in warnings.
VehicleCatalog parseVehicleDefinitions(const std::string& text, const std::string& sourceName);
// Plain vehicles numbered 0 to 15 with the default tuning (0 and 8 free): what
// a file that cannot be used is replaced by, and what a bad field defaults to.
std::vector<VehicleDefinition> fallbackVehicles();

}  // namespace plat
