// Tail lamps glow brighter while the brake or the handbrake is on, and only
// on the vehicle that brakes.
#include "platform/vehicle/brake_lights.h"

#include "vehicle_fixture.h"

namespace {

using namespace plat;

class BrakeLightsTest : public plat::testing::VehicleTest {
 protected:
  // Adds the lamps' behaviour to a vehicle that is already built and hands it a material made in
  // this call, so the two vehicles of the test do not share one. With a shared material the glow
  // of the braking vehicle would show on the other as well.
  BrakeLights& lightsOn(VehicleController& controller) {
    auto& lights = controller.gameObject().addBehaviour<BrakeLights>();
    lights.lamps = Material::make({0.6f, 0.05f, 0.05f, 1.0f});
    return lights;
  }
};

TEST_F(BrakeLightsTest, LampsGlowWhileBrakingAndOnlyOnTheBrakingVehicle) {
  struct Case {
    const char* what;
    DrivingInput input;
    bool glowing;
  };
  makeGround();
  VehicleController& braking = makeVehicle(0);
  VehicleController& other = makeVehicle(0, {8, 0, 0});
  BrakeLights& lights = lightsOn(braking);
  const BrakeLights& otherLights = lightsOn(other);
  // The rows run in order on the same vehicle, so "released" comes after the handbrake and shows
  // the glow going out again. Each row gets six frames (0.1 s at 60 a second) to take effect.
  for (const Case& c :
       {Case{"rolling", {.throttle = 0.5f}, false}, Case{"brake", {.brake = 0.7f}, true},
        Case{"handbrake", {.handbrake = true}, true}, Case{"released", {}, false}}) {
    SCOPED_TRACE(c.what);
    braking.setInput(c.input);
    runSeconds(0.1);
    EXPECT_EQ(lights.lamps->emissive, c.glowing ? lights.brakingGlow : lights.restingGlow);
    EXPECT_EQ(otherLights.lamps->emissive, otherLights.restingGlow);
  }
  // Control goes off before the brake is pressed fully, so a lit lamp here would mean that the raw
  // pedal counts even when the vehicle does not obey it.
  braking.setControlEnabled(false);
  braking.setInput({.brake = 1.0f});
  runSeconds(0.1);
  EXPECT_EQ(lights.lamps->emissive, lights.restingGlow) << "a vehicle out of control brakes not";
}

}  // namespace
