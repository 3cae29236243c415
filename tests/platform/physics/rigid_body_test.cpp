/*
 * Checks how a RigidBody moves, by building small scenes through the fixture, running whole frames
 * and reading back position, velocity and notices. Expected values come from closed formulas, with
 * tolerances that leave room for motion advancing in fixed steps. Most scenes switch gravity off
 * to isolate one effect; the others let a body fall and compare heights.
 */
#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

namespace plat::testing {
namespace {

class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, KinematicBodyIsHeldForEightSecondsAndFallsWhenReleased) {
  RigidBody& body = makeBall("crate", {0, 10, 0}, RigidBodySettings{.kinematic = true});
  // A held body must drop this velocity, not store it: it reads zero while held, and x is still 0
  // after the release.
  body.setVelocity({5, 0, 0});
  runSeconds(8.0);
  EXPECT_EQ(body.transform().position(), Vec3(0, 10, 0));
  EXPECT_EQ(body.velocity(), Vec3(0.0f));

  body.setKinematic(false);
  runSeconds(1.0);
  EXPECT_LT(body.transform().position().y, 6.0f);  // about 4.9 m fallen
  EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-4f);
}

// Velocity is divided by (1 + drag × 0.02) at each of the 50 steps of a second.
TEST_F(RigidBodyTest, DragReducesVelocityByItsFactorEachStep) {
  struct Case {
    float drag;
    float expectedSpeed;
  };
  // The expected speeds are about 9.90, 2.28 and practically 0 m/s. The middle case tells the
  // division from multiplying by (1 - 0.03) at each step, which would give about 2.18.
  for (const Case c :
       {Case{0.01f, 10.0f / std::pow(1.0002f, 50.0f)}, Case{1.5f, 10.0f / std::pow(1.03f, 50.0f)},
        Case{50.0f, 10.0f / std::pow(2.0f, 50.0f)}}) {
    RigidBody& body = makeBall("ball", {0, 0, 0}, floating(c.drag));
    body.setVelocity({0, 0, 10});
    runSeconds(1.0);
    EXPECT_NEAR(glm::length(body.velocity()), c.expectedSpeed, 1e-3f) << "drag " << c.drag;
    runtime.destroy(body.gameObject());
  }
}

TEST_F(RigidBodyTest, RelativeForcePushesAlongOwnForwardAndMassMatters) {
  struct Pushed : Behaviour {
    RigidBody* body = nullptr;
    // Pushes again at every fixed step, so the force acts for the whole second.
    void fixedUpdate() override { body->addRelativeForce({0, 0, 10}); }
  };
  const Quat facingRight = eulerDegrees(0, 90, 0);
  RigidBody& light = makeBall("light", {0, 0, 0}, floating(0.0f, 1.0f));
  // Both bodies face +x after the turn, so 10 m apart in z they run side by side without touching.
  RigidBody& heavy = makeBall("heavy", {0, 0, 10}, floating(0.0f, 4.0f));
  for (RigidBody* body : {&light, &heavy}) {
    body->transform().setRotation(facingRight);
    body->gameObject().addBehaviour<Pushed>().body = body;
  }
  runSeconds(1.0);
  const Vec3 forward = light.transform().forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  // 10 N on 1 kg for 1 s gives 10 m/s. One 0.02 s step adds 0.2 m/s, so the tolerance of 0.3
  // allows for one missed step.
  EXPECT_NEAR(glm::dot(light.velocity(), forward), 10.0f, 0.3f);  // F/m × t, less a first frame
  EXPECT_NEAR(glm::length(light.velocity() - glm::dot(light.velocity(), forward) * forward), 0.0f,
              1e-3f);
  // Four times the mass gains a quarter of the speed, about 2.5 m/s. Both bodies miss the same
  // steps, so this tolerance can be tight.
  EXPECT_NEAR(glm::dot(heavy.velocity(), forward) * 4.0f, glm::dot(light.velocity(), forward),
              1e-3f);
}

TEST_F(RigidBodyTest, TeleportMovesTheBodyAtOnceAndKeepsItsVelocity) {
  RigidBody& body = makeBall("car", {0, 0, 0}, floating());
  body.setVelocity({0, 0, 3});
  runSeconds(0.5);
  // Half a second at 3 m/s has carried the body to about z = 1.5. One frame after the move z must
  // be near 0, and the 90° turn must leave the world-space velocity pointing along z.
  body.transform().setPositionAndRotation({100, 5, 0}, eulerDegrees(0, 90, 0));
  runtime.frame(1.0 / 60.0);
  const Vec3 p = body.transform().position();
  EXPECT_NEAR(p.x, 100.0f, 1e-3f);
  EXPECT_NEAR(p.y, 5.0f, 1e-3f);
  EXPECT_LT(p.z, 0.2f);
  EXPECT_NEAR(body.velocity().z, 3.0f, 1e-4f);
}

TEST_F(RigidBodyTest, NothingMovesWhileTimeScaleIsZero) {
  RigidBody& body = makeBall("ball", {0, 5, 0});
  runtime.setTimeScale(0.0);
  runSeconds(2.0);
  EXPECT_EQ(body.transform().position(), Vec3(0, 5, 0));
  runtime.setTimeScale(1.0);
  runSeconds(0.5);
  EXPECT_LT(body.transform().position().y, 5.0f);
}

TEST_F(RigidBodyTest, BodyWithoutCollidersStillFalls) {
  GameObject& object = makeObject("point", {0, 5, 0});
  RigidBody& body = object.addBehaviour<RigidBody>();
  runSeconds(1.0);
  // Near the end of the fall one step covers about 0.2 m, which the tolerance has to absorb.
  EXPECT_NEAR(body.transform().position().y, 5.0f - 0.5f * 9.81f, 0.25f);
}

TEST_F(RigidBodyTest, CentreOfMassOffsetKeepsTheObjectOriginWhereItWas) {
  // With no force acting, a shift could only come from mixing up the object's origin and its
  // centre of mass, which lie about 0.54 m apart.
  RigidBody& body =
      makeBall("ball", {1, 2, 3},
               RigidBodySettings{.useGravity = false, .centerOfMassOS = {0, -0.5f, 0.2f}});
  runSeconds(0.5);
  const Vec3 p = body.transform().position();
  EXPECT_NEAR(glm::length(p - Vec3(1, 2, 3)), 0.0f, 1e-4f);
}

TEST_F(RigidBodyTest, BallFallingOnGroundHitsItOnceAndRests) {
  GameObject& ground = makeObject("ground", {0, -0.5f, 0});
  // The half height of 0.5 around y = -0.5 puts the top at y = 0, so the ball of radius 0.5 rests
  // at y = 0.5. It lands after about 0.55 s, and the remaining time would expose repeated notices.
  ground.addBehaviour<Collider>(BoxShape{{10, 0.5f, 10}});
  auto& groundNotices = ground.addBehaviour<NoticeRecorder>();
  RigidBody& ball = makeBall("ball", {0, 2, 0});
  auto& ballNotices = ball.gameObject().addBehaviour<NoticeRecorder>();
  runSeconds(3.0);
  EXPECT_EQ(groundNotices.notices, std::vector<std::string>{"hit ball"});
  EXPECT_EQ(ballNotices.notices, std::vector<std::string>{"hit ground"});
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

// Builds its own runtime because the fixture creates the world before a test can add objects.
// Thirty frames drop the ball about 1.2 m, from 5 to below 4.
TEST(PhysicsWorldTest, WorldCreatedAfterTheSceneTakesInItsBodies) {
  Runtime runtime;
  GameObject& ball = *runtime.createObject("ball");
  ball.transform().setPosition({0, 5, 0});
  ball.addBehaviour<Collider>(SphereShape{});
  ball.addBehaviour<RigidBody>();
  PhysicsWorld world(runtime);
  for (int i = 0; i < 30; ++i) runtime.frame(1.0 / 60.0);
  EXPECT_LT(ball.transform().position().y, 4.0f);
}

}  // namespace
}  // namespace plat::testing
