/*
 * Drives a real vehicle through trigger boxes and checks the enter and exit notices that each side
 * receives. A small listener behaviour is attached to the box, and in one test also to the car,
 * and records events in order. The tests let the car settle, steer it by code frame by frame and
 * compare the complete recorded lists, so duplicate notices fail as well as missing ones.
 */
#include <string>
#include <vector>

#include "tests/platform/vehicle/vehicle_fixture.h"

namespace plat::testing {
namespace {

class Notices : public Behaviour {
 public:
  // Notices in order of arrival, each with the other object's name.
  std::vector<std::string> heard;

 protected:
  void onTriggerEnter(GameObject& other) override { heard.push_back("enter " + other.name()); }
  void onTriggerExit(GameObject& other) override { heard.push_back("exit " + other.name()); }
};

class VehicleTriggerTest : public VehicleTest {
 protected:
  // A box trigger standing on the road, higher than the wheels reach.
  Notices& makeGate(const std::string& name, Vec3 positionWS, Vec3 halfExtentsM) {
    GameObject& gate = *runtime.createObject(name);
    gate.transform().setPosition(positionWS);
    gate.addBehaviour<Collider>(BoxShape{halfExtentsM}, ColliderSettings{.isTrigger = true});
    return gate.addBehaviour<Notices>();
  }
};

TEST_F(VehicleTriggerTest, DrivingThroughAGateGivesOneEnterAndLeaveAndTheWheelsIgnoreIt) {
  makeGround();
  // The box spans z 24 to 26 and y 0 to 2, so it stands right in the car's path.
  Notices& gate = makeGate("gate", {0, 1, 25}, {4, 1, 1});
  VehicleController& car = makeVehicle();
  Notices& carHeard = car.gameObject().addBehaviour<Notices>();
  // The suspension needs time to settle, or the rest height would be taken while the car is still
  // moving up or down.
  runSeconds(1.0);
  const float restY = car.transform().position().y;
  car.setInput(kFullThrottle);
  // Wheels that treated the trigger as ground would climb it, so the peak height is followed over
  // all 360 frames.
  float highestY = restY;
  for (int frame = 0; frame < 360; ++frame) {
    runtime.frame(1.0 / 60.0);
    highestY = std::max(highestY, car.transform().position().y);
  }
  ASSERT_GT(car.transform().position().z, 35.0f);
  const std::string name = car.gameObject().name();
  EXPECT_EQ(gate.heard, (std::vector<std::string>{"enter " + name, "exit " + name}));
  EXPECT_EQ(carHeard.heard, (std::vector<std::string>{"enter gate", "exit gate"}));
  EXPECT_LT(highestY - restY, 0.1f);
}

TEST_F(VehicleTriggerTest, VehicleStoppingInsideGetsNoLeaveUntilTeleportedOut) {
  makeGround();
  // This box spans z 4 to 20, long enough for the car to brake to a halt inside.
  Notices& mud = makeGate("mud", {0, 1, 12}, {5, 2, 8});
  VehicleController& car = makeVehicle();
  runSeconds(1.0);
  car.setInput(kFullThrottle);
  runSeconds(2.0);
  // Held on, the brake pedal would reverse once stopped.
  for (int frame = 0; frame < 240; ++frame) {
    // The brake is released below 0.5 km/h and the handbrake alone holds the car.
    car.setInput({.brake = car.speedKmh() > 0.5f ? 1.0f : 0.0f, .handbrake = true});
    runtime.frame(1.0 / 60.0);
  }
  ASSERT_LT(std::abs(car.speedKmh()), 0.5f);
  ASSERT_GT(car.transform().position().z, 5.0f);
  const std::string name = car.gameObject().name();
  EXPECT_EQ(mud.heard, std::vector<std::string>{"enter " + name});
  // At x = 60 the car is far outside the box, which reaches only to x = 5; the exit must come
  // although it never drove across the edge.
  car.transform().setPosition({60, 2, 60});
  runSeconds(1.0);
  EXPECT_EQ(mud.heard, (std::vector<std::string>{"enter " + name, "exit " + name}));
}

}  // namespace
}  // namespace plat::testing
