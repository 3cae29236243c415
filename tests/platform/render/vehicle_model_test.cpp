// Vehicle models from parts: the cabin sits on the chassis with no slit
// between them, and each window is one outward face just off the cabin, so
// nothing of the glass is a sliver and nothing fights the cabin for depth.
#include "platform/render/vehicle_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <variant>

#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"

namespace {

using plat::Bounds;
using plat::Mesh;
using plat::Vec3;

struct Build {
  float widthM, lengthM, heightM;
};
void PrintTo(const Build& b, std::ostream* os) {
  *os << b.widthM << " x " << b.lengthM << " x " << b.heightM << " m";
}
// The shipped builds (tall and low) and a narrow, long one.
const Build kBuilds[] = {{1.9f, 4.2f, 1.0f}, {1.94f, 4.0f, 0.8f}, {1.2f, 5.5f, 1.3f}};

// Far enough off the cabin for any depth buffer at play distances, near enough to look flush.
constexpr float kMinPaneGapM = 0.005f, kMaxPaneGapM = 0.02f;

class VehicleModelTest : public ::testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    plat::VehicleLook look;
    look.widthM = GetParam().widthM;
    look.lengthM = GetParam().lengthM;
    look.heightM = GetParam().heightM;
    plat::addVehicleModel(body, {}, look);
  }
  const Mesh& part(const char* name) const {
    const plat::GameObject* object = name ? body.child(name) : &body;
    return *object->getBehaviour<plat::MeshRenderer>()->mesh;
  }

  plat::Runtime runtime;
  plat::GameObject& body = *runtime.createObject("Body");
};

TEST_P(VehicleModelTest, CabinStandsOnTheChassisWithinItsFootprint) {
  const Bounds chassis = part(nullptr).bounds(), cabin = part("Cabin").bounds();
  EXPECT_LT(cabin.min.y, chassis.max.y) << "no gap to see through under the cabin";
  EXPECT_GT(cabin.max.y, chassis.max.y);
  for (int axis : {0, 2}) {
    EXPECT_GT(cabin.min[axis], chassis.min[axis]) << axis;
    EXPECT_LT(cabin.max[axis], chassis.max[axis]) << axis;
  }
}

// Which cabin face (0..5: +x, -x, +y, -y, +z, -z) the triangle is a pane of, or why it is none.
std::variant<int, std::string> paneFace(const std::array<Vec3, 3>& t, const Bounds& cabin) {
  const Vec3 facing = glm::normalize(glm::cross(t[1] - t[0], t[2] - t[0]));
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (std::abs(facing[k]) > std::abs(facing[axis])) axis = k;
  if (std::abs(facing[axis]) < 0.999f) return "it faces no cabin face";
  const bool positive = facing[axis] > 0.0f;
  for (const Vec3& v : t) {
    const float gap = positive ? v[axis] - cabin.max[axis] : cabin.min[axis] - v[axis];
    if (gap < kMinPaneGapM || gap > kMaxPaneGapM)
      return "it stands " + std::to_string(gap) + " m off the cabin";
    for (int k : {(axis + 1) % 3, (axis + 2) % 3})
      if (v[k] <= cabin.min[k] || v[k] >= cabin.max[k]) return "it overhangs its cabin face";
  }
  return 2 * axis + (positive ? 0 : 1);
}

TEST_P(VehicleModelTest, EveryPaneFacesOutJustOffACabinFaceAndInsideIt) {
  const Bounds cabin = part("Cabin").bounds();
  const Mesh& glass = part("Windows");
  std::array<int, 6> trianglesPerFace{};
  for (std::size_t i = 0; i < glass.indices.size(); i += 3) {
    const auto face = paneFace(
        {glass.vertices[glass.indices[i]].position, glass.vertices[glass.indices[i + 1]].position,
         glass.vertices[glass.indices[i + 2]].position},
        cabin);
    ASSERT_TRUE(std::holds_alternative<int>(face))
        << "glass triangle " << i / 3 << ": " << std::get<std::string>(face);
    ++trianglesPerFace[static_cast<std::size_t>(std::get<int>(face))];
  }
  EXPECT_EQ(trianglesPerFace, (std::array<int, 6>{2, 2, 0, 0, 2, 2}))
      << "one pane on each side, the windscreen and the rear window";
}

INSTANTIATE_TEST_SUITE_P(Builds, VehicleModelTest, ::testing::ValuesIn(kBuilds));

}  // namespace
