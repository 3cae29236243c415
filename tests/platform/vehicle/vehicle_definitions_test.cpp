#include "platform/vehicle/vehicle_definitions.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/platform/vehicle/vehicle_fixture.h"

namespace plat::testing {
namespace {

using Json = nlohmann::json;

TEST(VehicleDefinitionsTest, ShippedFileHoldsEveryVehicleNumberWithTheFreeOnesFree) {
  const VehicleCatalog& catalog = shippedVehicles();
  ASSERT_TRUE(catalog.ok()) << catalog.error;
  ASSERT_GE(catalog.vehicles.size(), 16u);
  for (std::size_t i = 0; i < catalog.vehicles.size(); ++i) {
    const VehicleDefinition& v = catalog.vehicles[i];
    EXPECT_EQ(v.number, static_cast<int>(i));
    EXPECT_EQ(v.price == 0, i == 0 || i == kFirstRaceVehicle) << v.name;
  }
}

std::string shippedText() {
  std::ifstream in(assetsDir() / "vehicles.json");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VehicleDefinitionsTest, FallbackVehiclesPassTheSameChecksAsTheFile) {
  Json file;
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
  EXPECT_TRUE(catalog.ok()) << catalog.error;
}

TEST(VehicleDefinitionsTest, MalformedEntriesAreRefusedNamingTheFileAndField) {
  struct Case {
    std::function<void(Json&)> spoil;
    std::string expected;
  };
  const Case cases[] = {
      {[](Json& j) { j["vehicles"][3]["dimensions"].erase("widthM"); },
       "vehicles.json: vehicles[3].dimensions.widthM is missing"},
      {[](Json& j) { j["vehicles"][2]["massKg"] = "heavy"; },
       "vehicles.json: vehicles[2].massKg must be a number"},
      {[](Json& j) { j["vehicles"][5]["colors"]["body"] = "red"; },
       "vehicles.json: vehicles[5].colors.body must be a colour"},
      {[](Json& j) { j["vehicles"][8]["price"] = 500; },
       "vehicles.json: vehicles[8].price must be 0"},
      {[](Json& j) { j["vehicles"][1]["tuning"]["maxSpedKmh"] = 90; },
       "vehicles.json: vehicles[1].tuning.maxSpedKmh is not a known field"},
      {[](Json& j) { j["vehicles"][4]["number"] = 7; },
       "vehicles.json: vehicles[4].number must be between 4 and 4"},
      {[](Json& j) { j["vehicles"][6]["dimensions"]["wheelbaseM"] = 40; },
       "vehicles.json: vehicles[6].dimensions.wheelbaseM must be between"},
      {[](Json& j) { j["vehicles"][0]["tuning"]["engineCurve"] = Json::parse("[[0,1],[0,0.5]]"); },
       "vehicles.json: vehicles[0].tuning.engineCurve speeds must rise"},
      {[](Json& j) { j["vehicles"].erase(15); }, "vehicles.json: vehicles must hold at least 16"},
      {[](Json& j) { j = Json::array(); }, "vehicles.json: (top level) must be an object"},
  };
  for (const Case& c : cases) {
    Json spoiled = Json::parse(shippedText());
    c.spoil(spoiled);
    const VehicleCatalog catalog = parseVehicleDefinitions(spoiled.dump(), "vehicles.json");
    EXPECT_EQ(catalog.error.rfind(c.expected, 0), 0u) << catalog.error;
    EXPECT_TRUE(catalog.vehicles.empty());
  }
}

TEST(VehicleDefinitionsTest, UnreadableOrBrokenFilesAreRefusedNamingTheFile) {
  const VehicleCatalog broken = parseVehicleDefinitions("{\"vehicles\": [", "vehicles.json");
  EXPECT_EQ(broken.error.rfind("vehicles.json: not valid JSON", 0), 0u) << broken.error;
  const VehicleCatalog missing = loadVehicleDefinitions("no-such-folder/vehicles.json");
  EXPECT_EQ(missing.error, "no-such-folder/vehicles.json: cannot be read");
}

TEST(VehicleDefinitionsTest, TuningFieldsAreReadAndMissingOnesKeepTheirDefaults) {
  Json j = Json::parse(shippedText());
  j["vehicles"][2]["tuning"] = Json::parse(R"({"maxSpeedKmh": 77, "drive": "rear"})");
  const VehicleCatalog catalog = parseVehicleDefinitions(j.dump(), "vehicles.json");
  ASSERT_TRUE(catalog.ok()) << catalog.error;
  const VehicleTuning& t = catalog.vehicles[2].tuning;
  EXPECT_EQ(t.maxSpeedKmh, 77.0f);
  EXPECT_FALSE(t.frontWheelDrive);
  EXPECT_TRUE(t.rearWheelDrive);
  EXPECT_EQ(t.brakeForceN, VehicleTuning{}.brakeForceN);
}

}  // namespace
}  // namespace plat::testing
