// Every vehicle's model file loads, stays within its triangle budget, and
// has its wheels where the physics puts them, as big as the physics has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/model.h"
#include "platform/vehicle/vehicle_builder.h"
#include "scenes/kit/vehicle_template.h"

namespace {

using namespace plat;

constexpr int kMaxTrianglesPerVehicle = 8000;
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// The farthest any of the node's vertices lies from the axle (x) and along it.
struct WheelSize {
  float radiusM = 0.0f;
  float widthM = 0.0f;
};

WheelSize sizeOf(const ModelNode& wheel) {
  WheelSize size;
  float minX = 0.0f, maxX = 0.0f;
  for (const ModelPart& part : wheel.parts)
    for (const Vertex& v : part.mesh->vertices) {
      size.radiusM = std::max(size.radiusM, std::hypot(v.position.y, v.position.z));
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
    }
  size.widthM = maxX - minX;
  return size;
}

TEST(VehicleModelsTest, EachVehicleModelLoadsWithinBudgetWithWheelsWhereThePhysicsHasThem) {
  const std::size_t warnings = Log::count();
  for (const VehicleDefinition& definition : kit::gameVehicles()) {
    SCOPED_TRACE(definition.name);
    const auto model = gameModel(kit::vehicleModelName(definition));
    ASSERT_FALSE(model->placeholder) << model->source;
    EXPECT_LE(model->triangleCount(), kMaxTrianglesPerVehicle);
    ASSERT_NE(model->node("Body"), nullptr);
    const WheelLayout layout = wheelLayoutFor(definition.dimensions);
    const float restM = definition.tuning.suspensionRestLengthM;
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(kWheelNames[i]);
      const ModelNode* wheel = model->node(kWheelNames[i]);
      ASSERT_NE(wheel, nullptr);
      const Vec3 hardPoint = layout.hardPointsOS[i];
      EXPECT_NEAR(wheel->positionMS.x, hardPoint.x, 0.01f);
      EXPECT_NEAR(wheel->positionMS.z, hardPoint.z, 0.01f);
      // Hanging from its hard point, within the suspension's reach.
      EXPECT_LT(wheel->positionMS.y, hardPoint.y);
      EXPECT_GT(wheel->positionMS.y, hardPoint.y - restM);
      const WheelSize size = sizeOf(*wheel);
      EXPECT_NEAR(size.radiusM, definition.dimensions.wheelRadiusM, 0.01f);
      EXPECT_GT(size.widthM, 0.2f);
    }
    // The right wheels are the left ones turned round, so every rim faces out.
    const Vec3 leftOut = model->node("WheelFL")->rotationMS * Vec3{-1.0f, 0.0f, 0.0f};
    const Vec3 rightOut = model->node("WheelFR")->rotationMS * Vec3{-1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(leftOut.x, -1.0f, 1e-4f);
    EXPECT_NEAR(rightOut.x, 1.0f, 1e-4f);
  }
  EXPECT_EQ(Log::count(), warnings) << "no model file warned";
}

TEST(VehicleModelsTest, ModelsHaveTheMaterialsTheGameDrives) {
  for (const VehicleDefinition& definition : kit::gameVehicles()) {
    SCOPED_TRACE(definition.name);
    const auto model = gameModel(kit::vehicleModelName(definition));
    bool paint = false, tailLamps = false;
    for (const ModelPart& part : model->node("Body")->parts) {
      paint = paint || part.material->name == "paint";
      tailLamps = tailLamps || part.material->name == "taillight";
    }
    EXPECT_TRUE(paint) << "the garage repaints it";
    EXPECT_TRUE(tailLamps) << "its brakes light them";
  }
}

// The props the levels and tracks are dressed with, by the names they place them by.
TEST(VehicleModelsTest, EveryModelFileLoadsAndEveryPropIsThere) {
  const std::size_t warnings = Log::count();
  const std::filesystem::path folder = assetPath("models");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".glb") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    const auto model = readModel(entry.path());
    EXPECT_FALSE(model->placeholder);
    EXPECT_GT(model->triangleCount(), 0);
  }
  EXPECT_GE(files, static_cast<int>(kit::gameVehicles().size()));
  for (const char* prop : {"tree_pine", "tree_broadleaf", "bush", "rock", "rock_cluster", "gate",
                           "finish_stand", "gantry", "fence", "barrier", "tyre_wall", "sign",
                           "flag", "coin", "crate", "turntable", "hill", "tower"})
    EXPECT_FALSE(gameModel(std::string("props/") + prop)->placeholder) << prop;
  EXPECT_EQ(Log::count(), warnings);
}

}  // namespace
