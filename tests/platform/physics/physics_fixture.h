// A runtime with a physics world, and a behaviour that records the physics
// notices its object hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace plat::testing {

// Keeps the notices as text in the order they arrive, "enter" and "exit" from triggers and "hit"
// from collisions. Comparing the whole list therefore checks order, number and the other object's
// name together, and an entry stays readable after that object is destroyed.
class NoticeRecorder : public Behaviour {
 public:
  std::vector<std::string> notices;
  int count(const std::string& notice) const {
    return static_cast<int>(std::count(notices.begin(), notices.end(), notice));
  }

 protected:
  void onTriggerEnter(GameObject& other) override { notices.push_back("enter " + other.name()); }
  void onTriggerExit(GameObject& other) override { notices.push_back("exit " + other.name()); }
  void onCollisionEnter(GameObject& other) override { notices.push_back("hit " + other.name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { Log::setEchoLevel(LogLevel::error); }

  // Frames of 1/60 s, counted in whole frames so that time does not drift.
  void runSeconds(double seconds) {
    // Adding 0.5 makes the cast round to the nearest frame, so a product just below a whole number
    // loses no frame: 0.5 s gives 30.5, cut to 30.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) runtime.frame(1.0 / 60.0);
  }

  GameObject& makeObject(const std::string& name, Vec3 positionWS, GameObject* parent = nullptr) {
    GameObject& object = *runtime.createObject(name, parent);
    // Set after parenting and in world space, so a child given its parent's position sits on it
    // without an offset.
    object.transform().setPosition(positionWS);
    return object;
  }

  RigidBody& makeBall(const std::string& name, Vec3 positionWS, RigidBodySettings settings = {},
                      float radiusM = 0.5f) {
    GameObject& object = makeObject(name, positionWS);
    object.addBehaviour<Collider>(SphereShape{radiusM});
    return object.addBehaviour<RigidBody>(settings);
  }

  NoticeRecorder& makeTrigger(const std::string& name, Vec3 positionWS, Vec3 halfExtentsM,
                              Quat rotation = identityRotation()) {
    GameObject& object = makeObject(name, positionWS);
    object.transform().setRotation(rotation);
    object.addBehaviour<Collider>(BoxShape{halfExtentsM}, ColliderSettings{.isTrigger = true});
    return object.addBehaviour<NoticeRecorder>();
  }

  // Declared before the world, which takes it by reference: members are destroyed in reverse
  // order, so the world goes first.
  Runtime runtime;
  PhysicsWorld world{runtime, PhysicsSettings{}};
};

// Without gravity or angular drag, a lone body changes speed only through drag or forces.
inline RigidBodySettings floating(float drag = 0.0f, float massKg = 1.0f) {
  return RigidBodySettings{
      .massKg = massKg, .drag = drag, .angularDrag = 0.0f, .useGravity = false};
}

}  // namespace plat::testing
