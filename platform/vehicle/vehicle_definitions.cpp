/*
 * Turns a document's vehicle list into a catalog; loading from text and from a file both end in
 * the same reading code. The catalog starts out filled with built-in vehicles and list entries
 * replace them by position, so a short or absent list still leaves the minimum number. An entry's
 * position decides its number and its fallback values. Rejected values are reported as warnings on
 * the document, which are handed over with the vehicles at the end.
 */
#include "platform/vehicle/vehicle_definitions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/content/content_reader.h"

namespace plat {
namespace {

using content::Field;

// Vehicle 0 and the first race vehicle are free, which price() takes to mean owned from the start.
// Any other costs 1000 times its number, so number 7 would cost 7000.
VehicleDefinition fallbackVehicle(int number) {
  VehicleDefinition v;
  v.number = number;
  v.name = "Vehicle " + std::to_string(number);
  v.price = number == 0 || number == kFirstRaceVehicle ? 0 : 1000 * number;
  return v;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseColor(const std::string& s) {
  // The length is tested before s[0] is read, and the digits before std::stoi, which would throw
  // on text that is not hexadecimal. "#ff8000" gives 1, 128/255 and 0, with alpha 1.
  const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                      s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!shaped) return std::nullopt;
  const auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  return Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
}

// Written in quotes and with alpha, as a value for the warning text. Clamping keeps each channel
// at two digits, so the text takes 11 characters and its terminator; 0.5 becomes 127.5, rounded to
// 128, or 80.
std::string hex(Color c) {
  char text[16];
  const auto byte = [](float f) {
    return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
  };
  std::snprintf(text, sizeof text, "\"#%02x%02x%02x%02x\"", byte(c.r), byte(c.g), byte(c.b),
                byte(c.a));
  return text;
}

Color color(const Field& field, Color fallback) {
  if (const auto text = field.tryText())
    if (const auto c = parseColor(*text)) return *c;
  field.warn("must be a colour like \"#c89b2a\"", hex(fallback));
  return fallback;
}

// Comparing addresses finds the first point, which opens the outer bracket: two points print as
// [[0, 1], [1, 0.5]].
std::string shown(const std::vector<EngineCurvePoint>& curve) {
  std::ostringstream out;
  for (const EngineCurvePoint& p : curve)
    out << (&p == &curve.front() ? "[[" : ", [") << p.speedFraction << ", " << p.forceFraction
        << "]";
  out << "]";
  return out.str();
}

// Takes the whole curve or none of it: one bad point drops the points before it too. An absent
// field returns the fallback without a warning.
std::vector<EngineCurvePoint> engineCurve(const Field& field,
                                          std::vector<EngineCurvePoint> fallback) {
  if (!field.present()) return fallback;
  std::vector<EngineCurvePoint> curve;
  for (const Field& point : field.isArray() ? field.items() : std::vector<Field>{}) {
    const auto speed = point[0].tryFloat(0.0f, 1.0f);
    const auto force = point[1].tryFloat(0.0f, 2.0f);
    // Speeds must rise strictly, since the controller interpolates between neighbours; 0, 0.5, 0.5
    // is refused at the third point.
    if (point.size() != 2 || !point.isArray() || !speed || !force ||
        (!curve.empty() && *speed <= curve.back().speedFraction)) {
      curve.clear();
      break;
    }
    curve.push_back({*speed, *force});
  }
  // Still empty means the field was no list, an empty list or held a bad point, and all three get
  // the same warning.
  if (!curve.empty()) return curve;
  field.warn(
      "must be a list of [speed, force] pairs, speeds rising from 0 to 1, forces from 0 to 2",
      shown(fallback));
  return fallback;
}

VehicleDimensions dimensions(const Field& field, const VehicleDimensions& fallback) {
  field.expectObject();
  field.allowOnly({"widthM", "lengthM", "heightM", "wheelbaseM", "trackM", "wheelRadiusM"});
  // Length and width come first because they cap the wheelbase and the track. The fallbacks are
  // capped as well: in a vehicle 2 m long, a fallback wheelbase of 2.6 becomes 2.
  VehicleDimensions d;
  d.widthM = field["widthM"].number(fallback.widthM, 0.5f, 5.0f);
  d.lengthM = field["lengthM"].number(fallback.lengthM, 1.0f, 12.0f);
  d.heightM = field["heightM"].number(fallback.heightM, 0.3f, 4.0f);
  d.wheelbaseM =
      field["wheelbaseM"].number(std::min(fallback.wheelbaseM, d.lengthM), 0.5f, d.lengthM);
  d.trackM = field["trackM"].number(std::min(fallback.trackM, d.widthM), 0.4f, d.widthM);
  d.wheelRadiusM = field["wheelRadiusM"].number(fallback.wheelRadiusM, 0.1f, 1.5f);
  return d;
}

enum class Drive { all, front, rear };

// The fallback is derived from the two flags already set, and neither set counts as front. Each
// choice turns on at least one axle, so a vehicle read here always has driven wheels.
void readDrive(const Field& field, VehicleTuning& t) {
  const Drive fallback = !t.rearWheelDrive    ? Drive::front
                         : !t.frontWheelDrive ? Drive::rear
                                              : Drive::all;
  const Drive drive = field.optional().choice(
      fallback, {{"4wd", Drive::all}, {"front", Drive::front}, {"rear", Drive::rear}});
  t.frontWheelDrive = drive != Drive::rear;
  t.rearWheelDrive = drive != Drive::front;
}

// Starts from the struct's defaults. A new key has to be added both to the allowed list and to the
// reads below. Values without a key, such as the governor band, keep their defaults.
VehicleTuning tuning(const Field& field) {
  field.allowOnly({"maxEngineForceN", "engineCurve", "maxSpeedKmh", "reverseMaxSpeedKmh",
                   "brakeForceN", "handbrakeForceN", "maxSteerDeg", "steerSpeedDegPerS",
                   "suspensionStiffness", "suspensionCompressionDamping",
                   "suspensionRelaxationDamping", "suspensionRestLengthM", "maxSuspensionTravelCm",
                   "frictionSlip", "rollInfluence", "centerOfMassOS", "drive"});
  // The current value serves as the fallback, so an omitted key leaves it as it was.
  const auto read = [&field](const char* key, float& value, float min, float max) {
    value = field[key].optional().number(value, min, max);
  };
  VehicleTuning t;
  read("maxEngineForceN", t.maxEngineForceN, 100.0f, 1e6f);
  t.engineCurve = engineCurve(field["engineCurve"].optional(), t.engineCurve);
  read("maxSpeedKmh", t.maxSpeedKmh, 1.0f, 400.0f);
  read("reverseMaxSpeedKmh", t.reverseMaxSpeedKmh, 1.0f, 100.0f);
  read("brakeForceN", t.brakeForceN, 0.0f, 1e6f);
  read("handbrakeForceN", t.handbrakeForceN, 0.0f, 1e6f);
  read("maxSteerDeg", t.maxSteerDeg, 1.0f, 60.0f);
  read("steerSpeedDegPerS", t.steerSpeedDegPerS, 1.0f, 2000.0f);
  read("suspensionStiffness", t.suspensionStiffness, 1.0f, 500.0f);
  read("suspensionCompressionDamping", t.suspensionCompressionDamping, 0.0f, 100.0f);
  read("suspensionRelaxationDamping", t.suspensionRelaxationDamping, 0.0f, 100.0f);
  read("suspensionRestLengthM", t.suspensionRestLengthM, 0.05f, 2.0f);
  read("maxSuspensionTravelCm", t.maxSuspensionTravelCm, 1.0f, 200.0f);
  read("frictionSlip", t.frictionSlip, 0.1f, 50.0f);
  read("rollInfluence", t.rollInfluence, 0.0f, 1.0f);
  t.centerOfMassOS = field["centerOfMassOS"].optional().vec3(t.centerOfMassOS, -10.0f, 10.0f);
  readDrive(field["drive"], t);
  return t;
}

// A fallback price of 0 marks a vehicle owned from the start, and any other price for it is
// refused: 500 gives a warning and 0. The other vehicles may be given a price of 0 as well.
int price(const Field& field, const VehicleDefinition& fallback) {
  const bool ownedFromStart = fallback.price == 0;
  const int value = field.integer(fallback.price, 0, 100000000);
  if (!ownedFromStart || value == 0) return value;
  field.warn("must be 0: this vehicle is owned from the start", "0");
  return 0;
}

VehicleDefinition vehicle(const Field& entry, const VehicleDefinition& fallback) {
  if (!entry.expectObject()) return fallback;
  entry.allowOnly({"number", "name", "price", "massKg", "dimensions", "colors", "tuning"});
  VehicleDefinition v = fallback;
  // The range holds a single value, so the number has to match the position in the list; an entry
  // at index 3 ends up as 3 whatever it says.
  v.number = entry["number"].integer(fallback.number, fallback.number, fallback.number);
  v.name = entry["name"].text(fallback.name, content::Empty::refused);
  v.price = price(entry["price"], fallback);
  v.massKg = entry["massKg"].number(fallback.massKg, 100.0f, 50000.0f);
  v.dimensions = dimensions(entry["dimensions"], fallback.dimensions);
  const Field colors = entry["colors"];
  colors.expectObject();
  colors.allowOnly({"body", "trim"});
  v.colors.body = color(colors["body"], fallback.colors.body);
  v.colors.trim = color(colors["trim"].optional(), fallback.colors.trim);
  const Field tuningField = entry["tuning"].optional();
  // Without a usable tuning object the fallback's tuning stays.
  if (tuningField.present() && tuningField.expectObject()) v.tuning = tuning(tuningField);
  return v;
}

VehicleCatalog catalog(const content::Document& document) {
  const Field root = document.root();
  if (root.expectObject()) root.allowOnly({"vehicles"});
  std::vector<VehicleDefinition> vehicles = fallbackVehicles();
  const Field list = root["vehicles"];
  if (!list.isArray()) {
    list.warn("must be a list of vehicles", "built-in vehicles");
  } else if (list.size() < vehicles.size()) {
    list.warn(
        "must hold at least " + std::to_string(kMinimumVehicleCount) + " vehicles, numbered from 0",
        "built-in vehicles for the rest");
  }
  // Anything but a list counts as no entries, which leaves the built-in vehicles untouched.
  const std::size_t count = list.isArray() ? list.size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const VehicleDefinition v = vehicle(list[i], fallbackVehicle(static_cast<int>(i)));
    // Entries past the built-in ones are appended in order, so a vehicle's index stays equal to
    // its number.
    if (i < vehicles.size())
      vehicles[i] = v;
    else
      vehicles.push_back(v);
  }
  // Warnings are taken last, once the fields have been read and had their chance to add to them.
  return VehicleCatalog{std::move(vehicles), document.warnings()};
}

}  // namespace

VehicleCatalog parseVehicleDefinitions(const std::string& text, const std::string& sourceName) {
  return catalog(content::Document::parse(text, sourceName));
}

// Numbered from 0 in order, so that catalog() can replace them by index.
std::vector<VehicleDefinition> fallbackVehicles() {
  std::vector<VehicleDefinition> vehicles;
  for (int i = 0; i < kMinimumVehicleCount; ++i) vehicles.push_back(fallbackVehicle(i));
  return vehicles;
}

VehicleCatalog loadVehicleDefinitions(const std::filesystem::path& file) {
  return catalog(content::Document::read(file));
}

}  // namespace plat
