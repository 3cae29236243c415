/*
 * Sends moving and resting bodies through trigger colliders and compares the notices both sides
 * record, written as "enter" or "exit" and the other object's name. Each test builds its scene
 * with the fixture's helpers, lets simulated time pass with runSeconds and then reads the
 * recorders. Changes such as destroying or deactivating an object are made between runs, so their
 * effect shows up only after the next one. Box sizes are half extents, and the car is a ball of
 * radius 0.5.
 */
#include "tests/platform/physics/physics_fixture.h"

namespace plat::testing {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  // A ball whose collider sits on a child object, so notices must name the body's object.
  RigidBody& makeCar(Vec3 positionWS, Vec3 velocityWS, float drag = 0.0f) {
    GameObject& car = makeObject("car", positionWS);
    GameObject& shell = makeObject("shell", positionWS, &car);
    shell.addBehaviour<Collider>(SphereShape{0.5f});
    RigidBody& body = car.addBehaviour<RigidBody>(floating(drag));
    body.setVelocity(velocityWS);
    // The recorder sits on the body's object and not on the shell with the collider, so it hears
    // only what is delivered to the body.
    carNotices = &car.addBehaviour<NoticeRecorder>();
    return body;
  }
  // Belongs to the car made last, and is null until makeCar has run.
  NoticeRecorder* carNotices = nullptr;
};

// The gate spans z 9 to 11, so the car touches it from about 8.5 to 11.5 and is well past, near
// 20, when the run ends.
TEST_F(TriggerTest, CrossingGivesOneEnterAndOneLeaveToBothSides) {
  NoticeRecorder& gate = makeTrigger("gate", {0, 0, 10}, {2, 2, 1});
  makeCar({0, 0, 0}, {0, 0, 10});
  runSeconds(2.0);
  EXPECT_EQ(gate.notices, (std::vector<std::string>{"enter car", "exit car"}));
  EXPECT_EQ(carNotices->notices, (std::vector<std::string>{"enter gate", "exit gate"}));
}

TEST_F(TriggerTest, BodyStoppingInsideStaysEnteredUntilTeleportedOut) {
  // The mud spans z 0 to 6. The drag must stop the car beyond −0.5 for it to come to rest inside.
  NoticeRecorder& mud = makeTrigger("mud", {0, 0, 3}, {3, 3, 3});
  RigidBody& car = makeCar({0, 0, -2}, {0, 0, 4}, 2.0f);
  runSeconds(4.0);
  ASSERT_NEAR(glm::length(car.velocity()), 0.0f, 0.05f);
  EXPECT_EQ(mud.notices, std::vector<std::string>{"enter car"});
  car.transform().setPosition({50, 0, 0});
  runSeconds(1.0);
  EXPECT_EQ(mud.notices, (std::vector<std::string>{"enter car", "exit car"}));
}

// The ball runs parallel to a face of a box turned 45°, through the box's
// bounding box near its corner; only a path that reaches the box itself enters.
TEST_F(TriggerTest, EnterNeedsTheShapesToOverlapNotTheirBoundingBoxes) {
  // Touching needs an offset below 2 + 0.5 = 2.5, so 2.8 misses and 2.2 enters. The turned box's
  // bounds reach 2 × √2 ≈ 2.83 along x and z, so both paths cross them.
  struct Case {
    float pathOffsetM;  // from the box centre along the face normal; box 2 + ball 0.5
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{2.8f, {}}, Case{2.2f, {"enter ball", "exit ball"}}}) {
    NoticeRecorder& gate = makeTrigger("gate", {0, 0, 0}, {2, 2, 2}, eulerDegrees(0, 45, 0));
    const Vec3 normal = glm::normalize(Vec3(1, 0, 1));
    const Vec3 along = glm::normalize(Vec3(1, 0, -1));
    RigidBody& ball = makeBall("ball", normal * c.pathOffsetM - along * 10.0f, floating());
    ball.setVelocity(along * 10.0f);
    runSeconds(2.0);
    EXPECT_EQ(gate.notices, c.expected) << "offset " << c.pathOffsetM;
    runtime.destroy(gate.gameObject());
    runtime.destroy(ball.gameObject());
    // A frame lets the destruction take effect before the next case builds its own gate in the
    // same place.
    runtime.frame(1.0 / 60.0);
  }
}

// The car hears the leave, but the inactive zone records none itself. Switched on again around a
// car that hasn't moved, it gives a fresh enter.
TEST_F(TriggerTest, DeactivatedTriggerEndsItsOverlapWithOneLeave) {
  NoticeRecorder& zone = makeTrigger("zone", {0, 0, 0}, {3, 3, 3});
  makeCar({0, 0, 0}, {0, 0, 0});
  runSeconds(0.5);
  zone.gameObject().setActive(false);
  runSeconds(0.5);
  EXPECT_EQ(carNotices->notices, (std::vector<std::string>{"enter zone", "exit zone"}));
  EXPECT_EQ(zone.notices, std::vector<std::string>{"enter car"});
  zone.gameObject().setActive(true);
  runSeconds(0.5);
  EXPECT_EQ(carNotices->count("enter zone"), 2);
}

// Unlike deactivation, destruction sends no leave to the side that remains, whether the trigger or
// the body goes.
TEST_F(TriggerTest, DestroyedSideEndsItsOverlapsSilently) {
  NoticeRecorder& zone = makeTrigger("zone", {0, 0, 0}, {3, 3, 3});
  RigidBody& car = makeCar({0, 0, 0}, {0, 0, 0});
  NoticeRecorder& gate = makeTrigger("gate", {0, 0, 0}, {3, 3, 3});
  runSeconds(0.5);
  runtime.destroy(gate.gameObject());
  runSeconds(0.5);
  EXPECT_EQ(carNotices->notices, (std::vector<std::string>{"enter zone", "enter gate"}));
  runtime.destroy(car.gameObject());
  runSeconds(0.5);
  EXPECT_EQ(zone.notices, std::vector<std::string>{"enter car"});
}

// A coin that removes itself on its first enter: a second body entering in
// the same step is not told about the destroyed coin.
TEST_F(TriggerTest, NoticesNamingAnObjectDestroyedDuringDispatchAreDropped) {
  struct SelfDestroying : Behaviour {
    void onTriggerEnter(GameObject&) override { gameObject().runtime().destroy(gameObject()); }
  };
  GameObject& coin = makeObject("coin", {0, 0, 0});
  coin.addBehaviour<Collider>(SphereShape{1.0f}, ColliderSettings{.isTrigger = true});
  coin.addBehaviour<SelfDestroying>();
  std::vector<NoticeRecorder*> heard;
  for (const float x : {-0.6f, 0.6f}) {
    // Same z and speed on both sides of the coin, so both reach it in one step; 1.2 apart with
    // radius 0.2, they don't touch each other.
    RigidBody& ball = makeBall("ball", {x, 0, -3}, floating(), 0.2f);
    ball.setVelocity({0, 0, 10});
    heard.push_back(&ball.gameObject().addBehaviour<NoticeRecorder>());
  }
  runSeconds(1.0);
  // The sum leaves open which ball is told first.
  EXPECT_EQ(heard[0]->notices.size() + heard[1]->notices.size(), 1u);
}

// Removals leave gaps in the world's lists that later steps close: the gates
// that stay, and a body that leaves the world and comes back, go on as before.
TEST_F(TriggerTest, GatesLeftAfterOthersAreDestroyedStillHearTheCarInOrder) {
  std::vector<NoticeRecorder*> gates;
  // The gates stand at z 4, 8, 12, 16, 20 and 24, far enough apart that the car leaves one before
  // it enters the next.
  for (int i = 0; i < 6; ++i)
    gates.push_back(&makeTrigger("gate" + std::to_string(i),
                                 {0, 0, 4.0f + 4.0f * static_cast<float>(i)}, {2, 2, 0.5f}));
  RigidBody& bystander = makeBall("bystander", {20, 0, 0}, floating());
  RigidBody& car = makeCar({0, 0, 0}, {0, 0, 10});
  for (int i : {1, 4}) runtime.destroy(gates[static_cast<std::size_t>(i)]->gameObject());
  bystander.gameObject().setActive(false);
  // The car has come only to about z 2, short of the first gate, when the bystander returns.
  runSeconds(0.2);
  bystander.gameObject().setActive(true);
  runSeconds(3.0);
  EXPECT_EQ(carNotices->notices,
            (std::vector<std::string>{"enter gate0", "exit gate0", "enter gate2", "exit gate2",
                                      "enter gate3", "exit gate3", "enter gate5", "exit gate5"}));
  EXPECT_GT(car.transform().position().z, 24.0f);
  EXPECT_EQ(bystander.transform().position(), Vec3(20, 0, 0));
}

TEST_F(TriggerTest, RaysPassThroughTriggersAndHitSolidShapes) {
  makeTrigger("zone", {0, 0, 5}, {3, 3, 1});
  GameObject& wall = makeObject("wall", {0, 0, 10});
  wall.addBehaviour<Collider>(BoxShape{{3, 3, 0.5f}});
  const auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 50.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
  EXPECT_NEAR(hit->distanceM, 9.5f, 1e-3f);
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 50.0f));
  // No step runs between the move and the next ray, so the query itself must see the wall's new
  // place: 20 − 0.5 = 19.5.
  wall.transform().setPosition({0, 0, -20});
  const auto moved = world.raycast({0, 0, 0}, {0, 0, -1}, 50.0f);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->distanceM, 19.5f, 1e-3f);
}

TEST_F(TriggerTest, TriggerCarriedByABodyMovesWithItAndIgnoresItsCarrier) {
  RigidBody& carrier = makeBall("carrier", {0, 0, 0}, floating());
  GameObject& sensor = makeObject("sensor", {0, 0, 0}, &carrier.gameObject());
  sensor.addBehaviour<Collider>(BoxShape{{1, 1, 1}}, ColliderSettings{.isTrigger = true});
  auto& heard = sensor.addBehaviour<NoticeRecorder>();
  // The sensor reaches x 1 and the parked ball begins at 0.7, so they overlap in passing, while
  // the two balls would need centres within 1.0 to touch.
  makeBall("parked", {1.2f, 0, 20}, floating());  // beside the path: the balls never touch
  carrier.setVelocity({0, 0, 10});
  runSeconds(3.0);
  EXPECT_EQ(heard.notices, (std::vector<std::string>{"enter parked", "exit parked"}));
}

}  // namespace
}  // namespace plat::testing
