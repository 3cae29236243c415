// What the off-road and race scene fixtures share: the scripted services, a
// runtime with physics and the ad manager, the flat ground both scenes drive
// on, frame stepping, trigger boxes and the analytics events sent.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ads/VelnorSDK.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "tests/analytics/scripted_services.h"

namespace test_support {

class PlaySceneTest : public ::testing::Test {
 protected:
  PlaySceneTest() {
    services.handTo(runtime);
    sdk = &VelnorSDK::Instance();
    runtime.registerScene(1, "menu", [](plat::Runtime&) {});
  }

  static std::string indexed(const char* name, int i) { return name + std::to_string(i); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime.frame(1.0 / 60);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  // How many times the analytics client received `event`.
  int sent(const std::string& event) const {
    return static_cast<int>(
        std::count(services.client.events.begin(), services.client.events.end(), event));
  }
  // A trigger box a vehicle can be moved into, carrying behaviour T.
  template <class T>
  T& addTrigger(const std::string& name, plat::Vec3 positionWS,
                plat::GameObject* parent = nullptr) {
    plat::GameObject& object = *runtime.createObject(name, parent);
    object.transform().setPosition(positionWS);
    object.addBehaviour<plat::Collider>(plat::BoxShape{plat::Vec3{3.0f}},
                                        plat::ColliderSettings{.isTrigger = true});
    return object.addBehaviour<T>();
  }
  // Puts a vehicle at a place and lets physics notice it.
  void moveTo(const plat::Ref<plat::GameObject>& vehicle, plat::Vec3 positionWS) {
    vehicle->transform().setPosition(positionWS);
    frames(2);
  }
  static void addGround(plat::Runtime& r) {
    plat::GameObject& ground = *r.createObject("ground");
    ground.transform().setPosition({450.0f, -0.5f, 0.0f});
    ground.addBehaviour<plat::Collider>(plat::BoxShape{plat::Vec3{600.0f, 0.5f, 600.0f}});
  }

  // Extra scene content, added by a test before the scene opens.
  std::function<void(plat::Runtime&)> extra;

  ScriptedServices services;
  plat::Runtime runtime;
  plat::PhysicsWorld world{runtime};
  VelnorSDK* sdk = nullptr;
};

}  // namespace test_support
