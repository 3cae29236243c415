/*
 * Checks how vehicle definitions are read from JSON, from the shipped file through single bad
 * fields to files that cannot be read. Most tests parse the shipped text into a JSON tree, change
 * it, dump it back to text and hand that to the reader. They then look at the returned catalog and
 * at the warnings logged since a mark taken just before the call. Expected fallback values come
 * from default-constructed definitions where possible, so that changing a default does not break
 * those checks.
 */
#include "platform/vehicle/vehicle_definitions.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/platform/vehicle/vehicle_fixture.h"
#include "tests/support/temp_folder.h"

namespace plat::testing {
namespace {

using Json = nlohmann::json;

TEST(VehicleDefinitionsTest, ShippedFileHoldsEveryVehicleNumberWithTheFreeOnesFree) {
  const VehicleCatalog& catalog = shippedVehicles();
  ASSERT_TRUE(catalog.ok());
  ASSERT_GE(catalog.vehicles.size(), 16u);
  for (std::size_t i = 0; i < catalog.vehicles.size(); ++i) {
    const VehicleDefinition& v = catalog.vehicles[i];
    EXPECT_EQ(v.number, static_cast<int>(i));
    // Comparing the two conditions checks both directions: the two free vehicles cost 0, and no
    // other vehicle does.
    EXPECT_EQ(v.price == 0, i == 0 || i == kFirstRaceVehicle) << v.name;
  }
}

// A file that cannot be opened gives an empty string, which Json::parse then rejects with an
// exception.
std::string shippedText() {
  std::ifstream in(assetsDir() / "vehicles.json");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The mark is a Log::count() value taken before the code under test runs. Lines of other levels
// are dropped, so the result can be compared with a catalog's problem count.
std::vector<std::string> warningsSince(std::size_t mark) {
  std::vector<std::string> texts;
  for (const auto& line : Log::linesSince(mark))
    if (line.level == LogLevel::warning) texts.push_back(line.text);
  return texts;
}

TEST(VehicleDefinitionsTest, FallbackVehiclesPassTheSameChecksAsTheFile) {
  Json file;
  // The first push_back turns the null "vehicles" value into an array. Tuning is left out on
  // purpose of the text: the catalog must still be ok, so a vehicle without it counts as valid.
  for (const VehicleDefinition& v : fallbackVehicles())
    file["vehicles"].push_back({{"number", v.number},
                                {"name", v.name},
                                {"price", v.price},
                                {"massKg", v.massKg},
                                {"dimensions",
                                 {{"widthM", v.dimensions.widthM},
                                  {"lengthM", v.dimensions.lengthM},
                                  {"heightM", v.dimensions.heightM},
                                  {"wheelbaseM", v.dimensions.wheelbaseM},
                                  {"trackM", v.dimensions.trackM},
                                  {"wheelRadiusM", v.dimensions.wheelRadiusM}}},
                                {"colors", {{"body", "#ffffff"}}}});
  const VehicleCatalog catalog = parseVehicleDefinitions(file.dump(), "fallback");
  EXPECT_TRUE(catalog.ok());
}

// Each bad field is named with the value found and takes the built-in
// vehicle's value; every other vehicle and field is read as usual.
TEST(VehicleDefinitionsTest, BadFieldsWarnNamingFileFieldAndValueAndTakeTheBuiltInValue) {
  Log::setEchoLevel(LogLevel::error);
  const VehicleDefinition builtIn;
  // One way to damage the file: `spoil` edits a fresh tree, `warning` is the start of the first
  // warning expected, and `holds` inspects the catalog that results.
  struct Case {
    std::function<void(Json&)> spoil;
    std::string warning;  // the first one; empty for none
    std::function<bool(const VehicleCatalog&)> holds;
  };
  // The lambdas that capture by reference use `builtIn`, which therefore has to outlive this
  // table.
  const Case cases[] = {
      {[](Json& j) { j["vehicles"][3]["dimensions"].erase("widthM"); },
       "vehicles.json: vehicles[3].dimensions.widthM is missing; default 1.9 used",
       [&](const VehicleCatalog& c) {
         return c.vehicles[3].dimensions.widthM == builtIn.dimensions.widthM;
       }},
      {[](Json& j) { j["vehicles"][2]["massKg"] = "heavy"; },
       R"(vehicles.json: vehicles[2].massKg is "heavy": must be a number from 100 to 50000; )"
       "default 1500 used",
       [&](const VehicleCatalog& c) { return c.vehicles[2].massKg == builtIn.massKg; }},
      {[](Json& j) { j["vehicles"][2]["massKg"] = 1e300; },
       "vehicles.json: vehicles[2].massKg is 1e+300: must be a number",
       [&](const VehicleCatalog& c) { return c.vehicles[2].massKg == builtIn.massKg; }},
      {[](Json& j) { j["vehicles"][5]["colors"]["body"] = "red"; },
       R"(vehicles.json: vehicles[5].colors.body is "red": must be a colour like "#c89b2a"; )"
       R"(default "#ffffffff" used)",
       [&](const VehicleCatalog& c) { return c.vehicles[5].colors.body == Color{}; }},
      {[](Json& j) { j["vehicles"][8]["price"] = 500; },
       "vehicles.json: vehicles[8].price is 500: must be 0: this vehicle is owned from the start; "
       "default 0 used",
       [](const VehicleCatalog& c) { return c.vehicles[8].price == 0; }},
      {[](Json& j) { j["vehicles"][1]["tuning"]["maxSpedKmh"] = 90; },
       "vehicles.json: vehicles[1].tuning.maxSpedKmh is 90: is not a known field; ignored",
       [](const VehicleCatalog& c) { return c.vehicles[1].tuning.maxSpeedKmh == 99.0f; }},
      {[](Json& j) { j["vehicles"][4]["number"] = 7; },
       "vehicles.json: vehicles[4].number is 7: must be a whole number from 4 to 4; default 4 used",
       [](const VehicleCatalog& c) { return c.vehicles[4].number == 4; }},
      {[](Json& j) { j["vehicles"][6]["dimensions"]["wheelbaseM"] = 40; },
       "vehicles.json: vehicles[6].dimensions.wheelbaseM is 40: must be a number from 0.5 to",
       [](const VehicleCatalog& c) {
         // The built-in wheelbase is capped by this vehicle's own length, since the replacement
         // must satisfy the same limit that refused 40.
         const VehicleDimensions& d = c.vehicles[6].dimensions;
         return d.wheelbaseM == std::min(VehicleDimensions{}.wheelbaseM, d.lengthM);
       }},
      {[](Json& j) { j["vehicles"][0]["tuning"]["engineCurve"] = Json::parse("[[0,1],[0,0.5]]"); },
       "vehicles.json: vehicles[0].tuning.engineCurve is [[0,1],[0,0.5]]: must be a list of "
       "[speed, force] pairs, speeds rising from 0 to 1, forces from 0 to 2; default [[0, 1], "
       "[0.6, 0.8], [1, 0.45]] used",
       [&](const VehicleCatalog& c) { return c.vehicles[0].tuning.engineCurve.size() == 3; }},
      {[](Json& j) { j["vehicles"][0]["tuning"]["engineCurve"] = Json::parse("[[0,1e300]]"); },
       "vehicles.json: vehicles[0].tuning.engineCurve is [[0,1e+300]]: must be a list",
       [&](const VehicleCatalog& c) { return c.vehicles[0].tuning.engineCurve.size() == 3; }},
      {[](Json& j) { j["vehicles"][9]["tuning"]["centerOfMassOS"] = Json::parse("[0,1e300,0]"); },
       "vehicles.json: vehicles[9].tuning.centerOfMassOS is [0,1e+300,0]: must be three numbers",
       [&](const VehicleCatalog& c) {
         return c.vehicles[9].tuning.centerOfMassOS == builtIn.tuning.centerOfMassOS;
       }},
      {[](Json& j) { j["vehicles"][9]["tuning"]["drive"] = "awd"; },
       R"(vehicles.json: vehicles[9].tuning.drive is "awd": must be one of "4wd", "front", )"
       R"("rear"; default "4wd" used)",
       [](const VehicleCatalog& c) {
         return c.vehicles[9].tuning.frontWheelDrive && c.vehicles[9].tuning.rearWheelDrive;
       }},
      {[](Json& j) { j["vehicles"][6] = 5; }, "vehicles.json: vehicles[6] is 5: must be an object",
       [](const VehicleCatalog& c) { return c.vehicles[6].name == "Vehicle 6"; }},
      {[](Json& j) { j["vehicles"].erase(15); }, "vehicles.json: vehicles is [{",
       [](const VehicleCatalog& c) {
         // With entry 15 gone, only that place is filled by a built-in vehicle, recognisable by
         // its "Vehicle 15" name. Vehicle 14 must keep the name from the file, which shows that a
         // short list does not discard the entries it has.
         return c.vehicles.size() == 16 && c.vehicles[15].name == "Vehicle 15" &&
                c.vehicles[14].name != "Vehicle 14";
       }},
      {[](Json& j) { j = Json::array(); }, "vehicles.json: the top level is []: must be an object",
       [](const VehicleCatalog& c) {
         // Nothing can be taken from a top level that is not an object, so even vehicle 10,
         // untouched in the other cases, is the built-in one.
         return c.vehicles.size() == 16 && c.vehicles[10].name == "Vehicle 10";
       }},
      // The least values allowed are allowed, though 0.3 and 0.1 are not exact floats.
      {[](Json& j) {
         // As a double, 0.3 is slightly less than 0.3f, and 0.1 slightly less than 0.1f. A reader
         // comparing the double from the file with a float limit would refuse both values, so this
         // case pins down that they are accepted.
         j["vehicles"][7]["dimensions"]["heightM"] = 0.3;
         j["vehicles"][7]["tuning"]["frictionSlip"] = 0.1;
       },
       "",
       [](const VehicleCatalog& c) {
         return c.vehicles[7].dimensions.heightM == 0.3f &&
                c.vehicles[7].tuning.frictionSlip == 0.1f;
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a newly parsed copy, so damage from one case never reaches the next.
    Json spoiled = Json::parse(shippedText());
    c.spoil(spoiled);
    const std::size_t mark = Log::count();
    const VehicleCatalog catalog = parseVehicleDefinitions(spoiled.dump(), "vehicles.json");
    const auto warnings = warningsSince(mark);
    // Each problem counted must have produced exactly one warning, and the other way round.
    EXPECT_EQ(catalog.problems, warnings.size()) << c.warning;
    ASSERT_GE(catalog.vehicles.size(), 16u) << c.warning;
    EXPECT_TRUE(c.holds(catalog)) << c.warning;
    // A case without a warning ends here, because warnings[0] below would not exist.
    if (c.warning.empty()) {
      EXPECT_TRUE(catalog.ok()) << warnings.front();
      continue;
    }
    ASSERT_FALSE(warnings.empty()) << c.warning;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It lets a case leave off the tail of a long message, as the 1e300 mass case does after "must
    // be a number".
    EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
    // Vehicle 10 is not touched by any case that keeps the top level an object, so it must still
    // carry its shipped name.
    if (spoiled.is_object()) {
      EXPECT_EQ(catalog.vehicles[10].name, shippedVehicles().vehicles[10].name);
    }
  }
}

TEST(VehicleDefinitionsTest, AFileThatCannotBeUsedGivesTheBuiltInVehicles) {
  Log::setEchoLevel(LogLevel::error);
  test_support::TempFolder folder;
  const auto file = folder.path() / "vehicles.json";
  // In order: no file at all, a directory in its place, JSON cut off in the middle, and a number
  // too large for a double. The last differs from the 1e300 cases above: 1e300 fits a double and
  // fails as a single field, while 1e400 makes the whole text unreadable.
  const std::function<void()> makers[] = {
      [] {},
      [&] { std::filesystem::create_directory(file); },
      [&] { std::ofstream(file) << "{\"vehicles\": ["; },
      [&] { std::ofstream(file) << R"({"vehicles": [{"massKg": 1e400}]})"; },
  };
  for (const auto& make : makers) {
    // The directory made by one round would keep the next from writing a file of the same name;
    // removing a path that does not exist is no error.
    std::filesystem::remove_all(file);
    make();
    const std::size_t mark = Log::count();
    const VehicleCatalog catalog = loadVehicleDefinitions(file);
    const auto warnings = warningsSince(mark);
    // One warning covers the whole file; there must not be a further one for each vehicle that
    // falls back.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("vehicles.json: ", 0), 0u) << warnings[0];
    EXPECT_FALSE(catalog.ok());
    ASSERT_EQ(catalog.vehicles.size(), fallbackVehicles().size());
    EXPECT_EQ(catalog.vehicles[3].name, "Vehicle 3");
  }
}

TEST(VehicleDefinitionsTest, TuningFieldsAreReadAndMissingOnesKeepTheirDefaults) {
  Json j = Json::parse(shippedText());
  // This replaces the whole tuning object, so every field other than these two is now missing from
  // vehicle 2.
  j["vehicles"][2]["tuning"] = Json::parse(R"({"maxSpeedKmh": 77, "drive": "rear"})");
  const VehicleCatalog catalog = parseVehicleDefinitions(j.dump(), "vehicles.json");
  ASSERT_TRUE(catalog.ok());
  const VehicleTuning& t = catalog.vehicles[2].tuning;
  EXPECT_EQ(t.maxSpeedKmh, 77.0f);
  // The single word "rear" sets both flags: it has to switch the front wheels off as well as leave
  // the rear ones on.
  EXPECT_FALSE(t.frontWheelDrive);
  EXPECT_TRUE(t.rearWheelDrive);
  EXPECT_EQ(t.brakeForceN, VehicleTuning{}.brakeForceN);
}

}  // namespace
}  // namespace plat::testing
