#include "platform/vehicle/vehicle_definitions.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plat {
namespace {

using Json = nlohmann::json;

// Thrown inside this file only; the loader turns it into the catalog's error.
struct BadField {
  std::string path;
  std::string problem;
};

std::string show(double n) {
  std::ostringstream out;
  out << n;
  return out.str();
}

std::string join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

void onlyKnownFields(const Json& object, const std::string& path,
                     std::initializer_list<const char*> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) throw BadField{join(path, key), "is not a known field"};
  }
}

const Json& objectField(const Json& object, const std::string& path, const char* key) {
  if (!object.contains(key)) throw BadField{join(path, key), "is missing"};
  const Json& value = object.at(key);
  if (!value.is_object()) throw BadField{join(path, key), "must be an object"};
  return value;
}

float number(const Json& object, const std::string& path, const char* key, float min, float max) {
  if (!object.contains(key)) throw BadField{join(path, key), "is missing"};
  const Json& value = object.at(key);
  if (!value.is_number()) throw BadField{join(path, key), "must be a number"};
  const auto n = value.get<double>();
  if (n < min || n > max)
    throw BadField{join(path, key), "must be between " + show(min) + " and " + show(max)};
  return static_cast<float>(n);
}

float optionalNumber(const Json& object, const std::string& path, const char* key, float fallback,
                     float min, float max) {
  return object.contains(key) ? number(object, path, key, min, max) : fallback;
}

int integer(const Json& object, const std::string& path, const char* key, int min, int max) {
  if (!object.contains(key)) throw BadField{join(path, key), "is missing"};
  const Json& value = object.at(key);
  if (!value.is_number_integer()) throw BadField{join(path, key), "must be a whole number"};
  const auto n = value.get<long long>();
  if (n < min || n > max)
    throw BadField{join(path, key), "must be between " + show(min) + " and " + show(max)};
  return static_cast<int>(n);
}

std::string text(const Json& object, const std::string& path, const char* key) {
  if (!object.contains(key)) throw BadField{join(path, key), "is missing"};
  const Json& value = object.at(key);
  if (!value.is_string() || value.get<std::string>().empty())
    throw BadField{join(path, key), "must be a non-empty string"};
  return value.get<std::string>();
}

// "#rrggbb" or "#rrggbbaa".
Color color(const Json& object, const std::string& path, const char* key) {
  const std::string s = text(object, path, key);
  const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                      s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!shaped) throw BadField{join(path, key), "must be a colour like \"#c89b2a\""};
  const auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  return Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
}

Vec3 vec3(const Json& object, const std::string& path, const char* key, Vec3 fallback) {
  if (!object.contains(key)) return fallback;
  const Json& value = object.at(key);
  if (!value.is_array() || value.size() != 3 ||
      !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
    throw BadField{join(path, key), "must be three numbers"};
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

std::vector<EngineCurvePoint> engineCurve(const Json& object, const std::string& path,
                                          std::vector<EngineCurvePoint> fallback) {
  if (!object.contains("engineCurve")) return fallback;
  const std::string at = join(path, "engineCurve");
  const Json& value = object.at("engineCurve");
  if (!value.is_array() || value.empty())
    throw BadField{at, "must be a list of [speed, force] pairs"};
  std::vector<EngineCurvePoint> curve;
  for (const Json& point : value) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
      throw BadField{at, "must be a list of [speed, force] pairs"};
    const EngineCurvePoint p{point[0].get<float>(), point[1].get<float>()};
    if (!curve.empty() && p.speedFraction <= curve.back().speedFraction)
      throw BadField{at, "speeds must rise from one point to the next"};
    curve.push_back(p);
  }
  return curve;
}

VehicleDimensions dimensions(const Json& object, const std::string& path) {
  onlyKnownFields(object, path,
                  {"widthM", "lengthM", "heightM", "wheelbaseM", "trackM", "wheelRadiusM"});
  VehicleDimensions d;
  d.widthM = number(object, path, "widthM", 0.5f, 5.0f);
  d.lengthM = number(object, path, "lengthM", 1.0f, 12.0f);
  d.heightM = number(object, path, "heightM", 0.3f, 4.0f);
  d.wheelbaseM = number(object, path, "wheelbaseM", 0.5f, d.lengthM);
  d.trackM = number(object, path, "trackM", 0.4f, d.widthM);
  d.wheelRadiusM = number(object, path, "wheelRadiusM", 0.1f, 1.5f);
  return d;
}

VehicleTuning tuning(const Json& object, const std::string& path) {
  onlyKnownFields(
      object, path,
      {"maxEngineForceN", "engineCurve", "maxSpeedKmh", "reverseMaxSpeedKmh", "brakeForceN",
       "handbrakeForceN", "maxSteerDeg", "steerSpeedDegPerS", "suspensionStiffness",
       "suspensionCompressionDamping", "suspensionRelaxationDamping", "suspensionRestLengthM",
       "maxSuspensionTravelCm", "frictionSlip", "rollInfluence", "centerOfMassOS", "drive"});
  VehicleTuning t;
  t.maxEngineForceN = optionalNumber(object, path, "maxEngineForceN", t.maxEngineForceN, 100, 1e6f);
  t.engineCurve = engineCurve(object, path, t.engineCurve);
  t.maxSpeedKmh = optionalNumber(object, path, "maxSpeedKmh", t.maxSpeedKmh, 1, 400);
  t.reverseMaxSpeedKmh =
      optionalNumber(object, path, "reverseMaxSpeedKmh", t.reverseMaxSpeedKmh, 1, 100);
  t.brakeForceN = optionalNumber(object, path, "brakeForceN", t.brakeForceN, 0, 1e6f);
  t.handbrakeForceN = optionalNumber(object, path, "handbrakeForceN", t.handbrakeForceN, 0, 1e6f);
  t.maxSteerDeg = optionalNumber(object, path, "maxSteerDeg", t.maxSteerDeg, 1, 60);
  t.steerSpeedDegPerS =
      optionalNumber(object, path, "steerSpeedDegPerS", t.steerSpeedDegPerS, 1, 2000);
  t.suspensionStiffness =
      optionalNumber(object, path, "suspensionStiffness", t.suspensionStiffness, 1, 500);
  t.suspensionCompressionDamping = optionalNumber(object, path, "suspensionCompressionDamping",
                                                  t.suspensionCompressionDamping, 0, 100);
  t.suspensionRelaxationDamping = optionalNumber(object, path, "suspensionRelaxationDamping",
                                                 t.suspensionRelaxationDamping, 0, 100);
  t.suspensionRestLengthM =
      optionalNumber(object, path, "suspensionRestLengthM", t.suspensionRestLengthM, 0.05f, 2);
  t.maxSuspensionTravelCm =
      optionalNumber(object, path, "maxSuspensionTravelCm", t.maxSuspensionTravelCm, 1, 200);
  t.frictionSlip = optionalNumber(object, path, "frictionSlip", t.frictionSlip, 0.1f, 50);
  t.rollInfluence = optionalNumber(object, path, "rollInfluence", t.rollInfluence, 0, 1);
  t.centerOfMassOS = vec3(object, path, "centerOfMassOS", t.centerOfMassOS);
  if (object.contains("drive")) {
    const std::string drive = text(object, path, "drive");
    if (drive != "4wd" && drive != "front" && drive != "rear")
      throw BadField{join(path, "drive"), "must be \"4wd\", \"front\" or \"rear\""};
    t.frontWheelDrive = drive != "rear";
    t.rearWheelDrive = drive != "front";
  }
  return t;
}

VehicleDefinition vehicle(const Json& entry, const std::string& path, int index) {
  if (!entry.is_object()) throw BadField{path, "must be an object"};
  onlyKnownFields(entry, path,
                  {"number", "name", "price", "massKg", "dimensions", "colors", "tuning"});
  VehicleDefinition v;
  v.number = integer(entry, path, "number", index, index);
  v.name = text(entry, path, "name");
  v.price = integer(entry, path, "price", 0, 100000000);
  if ((index == 0 || index == kFirstRaceVehicle) && v.price != 0)
    throw BadField{join(path, "price"), "must be 0: this vehicle is owned from the start"};
  v.massKg = number(entry, path, "massKg", 100.0f, 50000.0f);
  v.dimensions = dimensions(objectField(entry, path, "dimensions"), join(path, "dimensions"));
  const Json& colors = objectField(entry, path, "colors");
  onlyKnownFields(colors, join(path, "colors"), {"body", "trim"});
  v.colors.body = color(colors, join(path, "colors"), "body");
  if (colors.contains("trim")) v.colors.trim = color(colors, join(path, "colors"), "trim");
  if (entry.contains("tuning"))
    v.tuning = tuning(objectField(entry, path, "tuning"), join(path, "tuning"));
  return v;
}

std::vector<VehicleDefinition> catalog(const Json& root) {
  if (!root.is_object()) throw BadField{"(top level)", "must be an object"};
  if (!root.contains("vehicles") || !root.at("vehicles").is_array())
    throw BadField{"vehicles", "must be a list of vehicles"};
  const Json& list = root.at("vehicles");
  if (list.size() < kMinimumVehicleCount)
    throw BadField{"vehicles", "must hold at least " + std::to_string(kMinimumVehicleCount) +
                                   " vehicles, numbered from 0"};
  std::vector<VehicleDefinition> vehicles;
  for (std::size_t i = 0; i < list.size(); ++i)
    vehicles.push_back(
        vehicle(list[i], "vehicles[" + std::to_string(i) + "]", static_cast<int>(i)));
  return vehicles;
}

}  // namespace

VehicleCatalog parseVehicleDefinitions(const std::string& text, const std::string& sourceName) {
  VehicleCatalog result;
  try {
    result.vehicles = catalog(Json::parse(text));
  } catch (const Json::parse_error& e) {
    result.error = sourceName + ": not valid JSON: " + e.what();
  } catch (const BadField& bad) {
    result.error = sourceName + ": " + bad.path + " " + bad.problem;
  }
  if (!result.ok()) result.vehicles.clear();
  return result;
}

std::vector<VehicleDefinition> fallbackVehicles() {
  std::vector<VehicleDefinition> vehicles(kMinimumVehicleCount);
  for (int i = 0; i < kMinimumVehicleCount; ++i) {
    VehicleDefinition& v = vehicles[static_cast<std::size_t>(i)];
    v.number = i;
    v.name = "Vehicle " + std::to_string(i);
    v.price = i == 0 || i == kFirstRaceVehicle ? 0 : 1000 * i;
  }
  return vehicles;
}

VehicleCatalog loadVehicleDefinitions(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return VehicleCatalog{{}, file.string() + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return parseVehicleDefinitions(text.str(), file.string());
}

}  // namespace plat
