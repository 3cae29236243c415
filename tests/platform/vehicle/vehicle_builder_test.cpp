/*
 * Checks what a vehicle made from a shipped definition consists of and where its wheels are drawn.
 * Some tests create it through the template or buildVehicle and inspect its behaviours, its named
 * children and the engine sound kept outside it. The others let it settle on the ground and
 * compare the wheel objects with the layout's hard points and with the pose the controller
 * reports. Physics and destruction take effect as frames run, so those tests run frames before
 * they look.
 */
#include "platform/vehicle/vehicle_builder.h"

#include "platform/vehicle/computer_driver.h"
#include "tests/platform/vehicle/vehicle_fixture.h"

namespace plat::testing {
namespace {

TEST_F(VehicleTest, TemplateMakesADrivableTaggedVehicleWithItsNamedParts) {
  const VehicleDefinition& definition = shippedVehicles().vehicles[1];
  Ref<GameObject> car =
      runtime.instantiate(vehicleTemplate(definition), {5, 2, 0}, identityRotation());
  EXPECT_EQ(car->tag(), "Player");
  // The template is placed exactly where asked, with no ride height added, and no frame has run
  // that could let it fall.
  EXPECT_EQ(car->transform().position(), Vec3(5, 2, 0));
  ASSERT_NE(car->getBehaviour<RigidBody>(), nullptr);
  EXPECT_EQ(car->getBehaviour<RigidBody>()->massKg(), definition.massKg);
  ASSERT_NE(car->getBehaviour<VehicleController>(), nullptr);
  EXPECT_EQ(car->getBehaviour<ComputerDriver>(), nullptr);
  for (const char* name :
       {"Body", "WheelFL", "WheelFR", "WheelRL", "WheelRR", "mudParticles0", "mudParticles3",
        "waterParticles0", "waterParticles3", "flames0", "flames1", "arrow"})
    EXPECT_NE(car->child(name), nullptr) << name;
}

TEST_F(VehicleTest, EachVehicleKeepsItsEngineSoundInTheSharedContainer) {
  const auto& vehicles = shippedVehicles().vehicles;
  Ref<GameObject> first = buildVehicle(runtime, vehicles[0]);
  Ref<GameObject> second =
      buildVehicle(runtime, vehicles[9], {.tag = "AI", .computerDriven = true});
  GameObject* container = runtime.find(kAudioContainerName);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->children().size(), 2u);
  EXPECT_EQ(first->getBehaviour<VehicleController>()->engineAudio->parent(), container);
  ASSERT_NE(second->getBehaviour<ComputerDriver>(), nullptr);
  // The driver is built in but starts disabled, so a computer-driven vehicle does not set off
  // until something enables it.
  EXPECT_FALSE(second->getBehaviour<ComputerDriver>()->enabled());

  runtime.destroy(*first);
  // The sound hangs under the container and not under the car, so it does not go away as the car's
  // child; it has to be removed with the car explicitly. The frame lets the destruction finish
  // before the count.
  runtime.frame(1.0 / 60.0);
  EXPECT_EQ(container->children().size(), 1u);
}

TEST_F(VehicleTest, WheelObjectsSitUnderTheirHardPointsOnTheGround) {
  makeGround();
  VehicleController& car = makeVehicle(0, {0, 0, 0}, 0.0f, 90.0f);
  runSeconds(1.0);
  const float radius = car.layout().wheelRadiusM;
  for (int i = 0; i < 4; ++i) {
    const GameObject& wheel = *car.wheelObjects[static_cast<std::size_t>(i)];
    // The car is turned by 90 degrees, so its axes no longer match the world's and the wheels are
    // compared in its own space. Local y is left out because the suspension moves it; height is
    // checked in the world instead, where the ground lies at y = 0 and a wheel's centre one radius
    // above it.
    const Vec3 local = car.transform().inverseTransformPoint(wheel.transform().position());
    const Vec3 hardPoint = car.layout().hardPointsOS[static_cast<std::size_t>(i)];
    EXPECT_NEAR(local.x, hardPoint.x, 1e-3f);
    EXPECT_NEAR(local.z, hardPoint.z, 1e-3f);
    EXPECT_NEAR(wheel.transform().position().y, radius, 0.05f) << "wheel " << i;
  }
}

// A wheel drawn under the vehicle and one moved out from under it both show
// the pose the controller reports.
TEST_F(VehicleTest, WheelObjectsShowTheControllersWheelPoseWhereverTheyHang) {
  makeGround();
  VehicleController& car = makeVehicle(0, {0, 0, 0}, 0.0f, 90.0f);
  // This wheel no longer inherits the car's transform. A pose written as local to the car would
  // leave it behind, while the other three would still look right.
  car.wheelObjects[1]->setParent(nullptr);
  car.setInput({.throttle = 1.0f, .steer = 1.0f});
  car.inputSource = InputSource::code;
  runSeconds(1.0);
  for (int i = 0; i < 4; ++i) {
    const Transform& wheel = car.wheelObjects[static_cast<std::size_t>(i)]->transform();
    const WheelPose pose = car.wheelPose(i);
    EXPECT_NEAR(glm::distance(wheel.position(), pose.positionWS), 0.0f, 1e-4f) << "wheel " << i;
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1;
    // its absolute value accepts both.
    EXPECT_NEAR(glm::abs(glm::dot(wheel.rotation(), pose.rotationWS)), 1.0f, 1e-5f)
        << "wheel " << i;
  }
  // Makes sure the comparison above covered turned wheels: with the steering straight, a missing
  // steer angle would go unnoticed.
  EXPECT_GT(std::abs(car.steerAngleDeg()), 1.0f) << "the front wheels are turned";
}

}  // namespace
}  // namespace plat::testing
