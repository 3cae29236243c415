/*
 * Parses 1000 altered copies of the shipped vehicles.json and checks that each result can still be
 * driven and that each complaint names the file. The generator is built once from the file's text
 * and a fixed number, then asked for one text per round. Each round clears the log, parses, and
 * matches the catalog's problem count against the lines logged. A single range check then goes
 * over each vehicle and returns the name of the first group that fails, or an empty string when
 * the vehicle is usable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_definitions.h"
#include "tests/support/json_mutations.h"

namespace plat::testing {
namespace {

// Both bounds count as inside; NaN and the infinities are refused.
bool within(float v, float min, float max) {
  return std::isfinite(v) && v >= min && v <= max;
}

// What the vehicle builder and controller rely on.
std::string unusable(const VehicleDefinition& v, std::size_t index) {
  const VehicleDimensions& d = v.dimensions;
  const VehicleTuning& t = v.tuning;
  // A vehicle's number has to equal its place in the catalog, so callers can index by number.
  if (v.number != static_cast<int>(index) || v.name.empty()) return "number or name";
  if (v.price < 0 || ((index == 0 || index == kFirstRaceVehicle) && v.price != 0)) return "price";
  if (!within(v.massKg, 100, 50000)) return "massKg";
  // The length is checked before the wheelbase because it then serves as the wheelbase's upper
  // bound; width does the same for the track.
  if (!within(d.widthM, 0.5f, 5) || !within(d.lengthM, 1, 12) || !within(d.heightM, 0.3f, 4) ||
      !within(d.wheelbaseM, 0.5f, d.lengthM) || !within(d.trackM, 0.4f, d.widthM) ||
      !within(d.wheelRadiusM, 0.1f, 1.5f))
    return "dimensions";
  if (t.engineCurve.empty()) return "engineCurve";
  // Speeds must rise strictly: the points (0, 1) and (0, 0.5) fail at i = 1 because 0 <= 0.
  for (std::size_t i = 0; i < t.engineCurve.size(); ++i)
    if (!within(t.engineCurve[i].speedFraction, 0, 1) ||
        !within(t.engineCurve[i].forceFraction, 0, 2) ||
        (i > 0 && t.engineCurve[i].speedFraction <= t.engineCurve[i - 1].speedFraction))
      return "engineCurve";
  // These must be above zero, hence the 0.05 floor; the next group may be exactly 0.
  for (const float f :
       {t.maxEngineForceN, t.maxSpeedKmh, t.reverseMaxSpeedKmh, t.maxSteerDeg, t.steerSpeedDegPerS,
        t.suspensionStiffness, t.suspensionRestLengthM, t.maxSuspensionTravelCm, t.frictionSlip})
    if (!within(f, 0.05f, 1e6f)) return "tuning";
  for (const float f : {t.brakeForceN, t.handbrakeForceN, t.suspensionCompressionDamping,
                        t.suspensionRelaxationDamping, t.rollInfluence})
    if (!within(f, 0, 1e6f)) return "tuning";
  for (int axis = 0; axis < 3; ++axis)
    if (!within(t.centerOfMassOS[axis], -10, 10)) return "centerOfMassOS";
  if (!t.frontWheelDrive && !t.rearWheelDrive) return "drive";
  return "";
}

TEST(VehicleDefinitionsMutationTest, EveryMutatedFileGivesDrivableVehiclesAndNamesTheFile) {
  Log::setEchoLevel(LogLevel::error);
  std::ifstream in(assetsDir() / "vehicles.json");
  test_support::JsonMutations mutations(std::string(std::istreambuf_iterator<char>(in), {}), 1234);
  int spoiled = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = mutations.next();
    // Clearing first makes linesSince(0) below return this variant's lines alone.
    Log::clear();
    const VehicleCatalog catalog = parseVehicleDefinitions(text, "vehicles.json");
    const auto lines = Log::linesSince(0);
    ASSERT_EQ(catalog.problems, lines.size()) << "variant " << i;
    for (const LogLine& line : lines)
      ASSERT_EQ(line.text.rfind("vehicles.json: ", 0), 0u) << "variant " << i << ": " << line.text;
    spoiled += catalog.ok() ? 0 : 1;
    ASSERT_GE(catalog.vehicles.size(), 16u) << "variant " << i;
    for (std::size_t n = 0; n < catalog.vehicles.size(); ++n)
      ASSERT_EQ(unusable(catalog.vehicles[n], n), "") << "variant " << i << ", vehicle " << n;
  }
  // Without this the test could pass on variants that hardly ever damage anything.
  EXPECT_GT(spoiled, 500) << "most variants must be ones the reader has to refuse";
}

}  // namespace
}  // namespace plat::testing
