// Every shipped vehicle becomes a complete drivable template and a display
// copy; the hero paints are shared; a scene's own step runs on each vehicle.
#include "scenes/kit/vehicle_template.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/muidparticles.h"

namespace {

using namespace plat;
using namespace kit;

// The world is built from the runtime, so it is declared after it: members are made in order and
// destroyed in reverse, and the runtime outlives the world.
class VehicleTemplateTest : public ::testing::Test {
 protected:
  VehicleTemplateTest() { Log::setEchoLevel(LogLevel::error); }
  Runtime runtime;
  PhysicsWorld world{runtime, PhysicsSettings{}};
};

// Counts the objects that carry a mesh renderer, from this one down through all its descendants. A
// bare parent with two drawn children gives 2.
int meshesUnder(const GameObject& object) {
  int n = object.getBehaviour<MeshRenderer>() ? 1 : 0;
  for (const auto& child : object.children()) n += meshesUnder(*child);
  return n;
}

// Searches depth first, the object before its children, and returns the first material named
// "paint", or null if there is none. The pointer is not an owning one, so it is good only while
// something else, such as the renderer, keeps the material.
const Material* paintUnder(const GameObject& object) {
  if (const auto* drawn = object.getBehaviour<MeshRenderer>();
      drawn && drawn->material->name == "paint")
    return drawn->material.get();
  for (const auto& child : object.children())
    if (const Material* found = paintUnder(*child)) return found;
  return nullptr;
}

TEST_F(VehicleTemplateTest, EveryShippedVehicleHasEveryPartADrivingSceneNeeds) {
  const auto& vehicles = gameVehicles();
  // Without this, a short or empty list would let the loop pass while checking little or nothing.
  ASSERT_GE(vehicles.size(), static_cast<std::size_t>(kMinimumVehicleCount));
  for (const VehicleDefinition& definition : vehicles) {
    SCOPED_TRACE(definition.name);
    Ref<GameObject> car =
        runtime.instantiate(drivableVehicleTemplate(definition), {0, 3, 0}, identityRotation());
    EXPECT_EQ(car->tag(), "Player");
    ASSERT_NE(car->getBehaviour<RigidBody>(), nullptr);
    auto* controller = car->getBehaviour<VehicleController>();
    ASSERT_NE(controller, nullptr);
    for (const auto& wheel : controller->wheelObjects) {
      // The wheel is dereferenced on the next line, so a missing one must end the test here.
      ASSERT_TRUE(wheel);
      EXPECT_GT(meshesUnder(*wheel), 0) << "a wheel is drawn";
    }
    EXPECT_GT(meshesUnder(*car->child("Body")), 0);

    auto* effects = car->getBehaviour<muidparticles>();
    ASSERT_NE(effects, nullptr);
    // Minimum sizes are asserted first, since the loops below would pass on empty lists.
    ASSERT_GE(effects->mudParticles.size(), 4u);
    ASSERT_GE(effects->waterParticles.size(), 4u);
    EXPECT_FALSE(effects->flames.empty());
    // Mud and water are silent in different ways at the start: the mud sprays exist but are not
    // playing, while the splash objects are switched off altogether.
    for (const auto& spray : effects->mudParticles) EXPECT_TRUE(spray && !spray->isPlaying());
    for (const auto& splash : effects->waterParticles)
      EXPECT_TRUE(splash && !splash->activeSelf()) << "splashes show only in water";

    GameObject* arrow = car->child("arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(arrow->getBehaviour<LineRenderer>(), nullptr);

    ASSERT_TRUE(controller->engineAudio);
    // The engine sound is not a child of the car. It hangs under the runtime's audio container,
    // and the controller's reference is what ties it to the vehicle.
    EXPECT_EQ(controller->engineAudio->parent(), runtime.find(kAudioContainerName));
    auto* engine = controller->engineAudio->getBehaviour<AudioSource>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->clip, "engine");
    // Each vehicle is destroyed and a frame is run before the next is made, so that the vehicles
    // are checked one at a time.
    runtime.destroy(*car);
    runtime.frame(1.0 / 60.0);
  }
}

TEST_F(VehicleTemplateTest, SceneStepRunsOnEachVehicleBeforeItsBehavioursWake) {
  // Copies in awake what it can see at that moment. If awake ran as soon as the behaviour was
  // added, before the attach step set filled, filledWhenCreated would stay false.
  struct Probe : Behaviour {
    bool filled = false;
    bool filledWhenCreated = false;
    bool listsWhenCreated = false;

   protected:
    void awake() override {
      filledWhenCreated = filled;
      listsWhenCreated = gameObject().getBehaviour<muidparticles>() != nullptr;
    }
  };
  std::vector<int> attached;
  DrivableVehicleOptions options;
  options.attach = [&](GameObject& vehicle, const VehicleDefinition& definition) {
    attached.push_back(definition.number);
    vehicle.addBehaviour<Probe>().filled = true;  // as a scene fills a behaviour's fields
  };
  const auto templates = drivableVehicleTemplates(
      {vehicleNumbered(gameVehicles(), 0), vehicleNumbered(gameVehicles(), 9)}, options);
  ASSERT_EQ(templates.size(), 2u);
  Ref<GameObject> car = runtime.instantiate(templates[1], {0, 3, 0}, identityRotation());
  // Two templates were made but only the second was instantiated, and attached holds just 9. So
  // the step runs when a vehicle is instantiated, not when its template is built.
  EXPECT_EQ(attached, std::vector<int>{9});
  auto* probe = car->getBehaviour<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->filledWhenCreated);
  // The vehicle's own parts are already in place when the scene's behaviour wakes, so its awake
  // may look them up.
  EXPECT_TRUE(probe->listsWhenCreated);
}

TEST_F(VehicleTemplateTest, DisplayVehicleIsOnlyAModelStandingOnTheGround) {
  const VehicleDefinition& definition = vehicleNumbered(gameVehicles(), 3);
  Ref<GameObject> shown = buildDisplayVehicle(runtime, definition, "cars3");
  EXPECT_EQ(shown->name(), "cars3");
  EXPECT_NE(shown->tag(), "Player");
  EXPECT_EQ(shown->getBehaviour<RigidBody>(), nullptr);
  // These two searches cover the whole runtime, so a controller or sound source placed outside the
  // display object would be caught as well.
  EXPECT_EQ(runtime.findObjectOfType<VehicleController>(), nullptr);
  EXPECT_EQ(runtime.findObjectOfType<AudioSource>(), nullptr);
  // Four wheels of one mesh each would give only 4, so more than that is asked for.
  EXPECT_GT(meshesUnder(*shown), 4);
  const GameObject& wheel = *shown->child("WheelFL");
  // The display copy is built with the ground at height 0, so a wheel's centre stands one radius
  // up: a radius of 0.35 puts it at 0.35.
  EXPECT_NEAR(wheel.transform().position().y, definition.dimensions.wheelRadiusM, 1e-4f);
}

TEST_F(VehicleTemplateTest, HeroPaintsAreSharedEverywhereOtherPaintsAreNot) {
  const auto& vehicles = gameVehicles();
  // Equality here means the same material object, not the same colour. Vehicles 0 and 1 give one
  // shared material on each call, so a repaint reaches every copy; vehicle 2 gives a new one each
  // time.
  for (int number : {0, 1})
    EXPECT_EQ(vehiclePaint(vehicleNumbered(vehicles, number)),
              vehiclePaint(vehicleNumbered(vehicles, number)));
  EXPECT_NE(vehiclePaint(vehicleNumbered(vehicles, 0)), vehiclePaint(vehicleNumbered(vehicles, 1)));
  EXPECT_NE(vehiclePaint(vehicleNumbered(vehicles, 2)), vehiclePaint(vehicleNumbered(vehicles, 2)));

  Ref<GameObject> driven = buildDrivableVehicle(runtime, vehicleNumbered(vehicles, 0));
  Ref<GameObject> shown = buildDisplayVehicle(runtime, vehicleNumbered(vehicles, 0), "cars0");
  // Two null results would compare equal below, so a paint must be found first.
  ASSERT_NE(paintUnder(*driven->child("Body")), nullptr);
  EXPECT_EQ(paintUnder(*driven->child("Body")), paintUnder(*shown->child("Body")));
  EXPECT_EQ(paintUnder(*driven->child("Body")), vehiclePaint(vehicleNumbered(vehicles, 0)).get());
}

// A repaint made under one runtime does not reach the next one's vehicles.
TEST(HeroPaintTest, EachRuntimeHasItsOwnHeroPaints) {
  const VehicleDefinition& hero = vehicleNumbered(gameVehicles(), 0);
  // A weak pointer watches the paint without keeping it alive; a shared one would make the expiry
  // check below fail.
  std::weak_ptr<Material> first;
  {
    Runtime runtime;
    first = vehiclePaint(hero);
    // The pointer from lock() lives only to the end of this statement, so it does not hold the
    // paint past its runtime.
    first.lock()->color = {1, 0, 0, 1};
  }
  EXPECT_TRUE(first.expired()) << "the paint goes with its runtime";
  Runtime next;
  EXPECT_NE(vehiclePaint(hero)->color, (Color{1, 0, 0, 1}));
}

// A lookup always yields a vehicle, even for numbers too high or negative. The last check, with 9,
// shows that known numbers do not take the fallback.
TEST_F(VehicleTemplateTest, UnknownNumberFallsBackToTheFirstVehicle) {
  const auto& vehicles = gameVehicles();
  EXPECT_EQ(vehicleNumbered(vehicles, 99).number, vehicles.front().number);
  EXPECT_EQ(vehicleNumbered(vehicles, -1).number, vehicles.front().number);
  EXPECT_EQ(vehicleNumbered(vehicles, 9).number, 9);
}

}  // namespace
