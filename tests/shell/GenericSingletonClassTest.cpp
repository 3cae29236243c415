/*
 * Checks that a class built on GenericSingletonClass has one instance, which is created on first
 * access or taken from a scene, and which then survives scene changes. The instance pointer is
 * static and so shared by all the tests, while each test has its own runtime. Tests move between
 * three small scenes and compare addresses and a state number to tell whether the instance was
 * kept or replaced.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "shell/GenericSingletonClass.h"

namespace {

// Passing itself as the template argument gives Service its own static instance. The number starts
// at 0, so a replaced instance can be told from one that was kept.
class Service : public GenericSingletonClass<Service> {
 public:
  int state = 0;
};

Service* placeService(plat::Runtime& runtime, const char* name) {
  return &runtime.createObject(name)->addBehaviour<Service>();
}

class GenericSingletonClassTest : public ::testing::Test {
 protected:
  GenericSingletonClassTest() {
    plat::Log::setEchoLevel(plat::LogLevel::warning);
    runtime.registerScene(0, "empty", [](plat::Runtime&) {});
    runtime.registerScene(1, "withService", [this](plat::Runtime& r) {
      sceneService = placeService(r, "sceneService");
    });
    // Asks for the instance while the scene is still being built, which the last test needs.
    runtime.registerScene(2, "accessDuringBuild", [](plat::Runtime&) { Service::Instance(); });
    runtime.openScene(0);
  }

  // The frame after the request lets the new scene take over, so the callers can check its
  // contents at once.
  void changeScene(int index) {
    runtime.loadScene(index);
    runtime.frame(1.0 / 60);
  }

  plat::Runtime runtime;
  plat::Ref<Service> sceneService;
};

TEST_F(GenericSingletonClassTest, FirstAccessCreatesObjectNamedAfterClassThatSurvivesSceneChange) {
  Service& first = Service::Instance();
  EXPECT_EQ(first.gameObject().name(), "Service");
  EXPECT_EQ(Service::instance.get(), &first);

  // Opening the same scene again still clears it, so the object remains only because it is
  // persistent.
  changeScene(0);
  EXPECT_FALSE(first.isDestroyed());
  EXPECT_EQ(&Service::Instance(), &first);
  EXPECT_EQ(runtime.find("Service"), &first.gameObject());
}

TEST_F(GenericSingletonClassTest, DuplicateInLaterSceneLosesItsObjectAndRegisteredStateIsKept) {
  Service::Instance().state = 7;
  changeScene(1);

  // The reference turns empty when its target is destroyed. The instance registered first wins,
  // and the later one loses its whole object, not just the behaviour.
  EXPECT_FALSE(sceneService);
  EXPECT_EQ(runtime.find("sceneService"), nullptr);
  EXPECT_EQ(Service::Instance().state, 7);
  EXPECT_EQ(Service::Instance().gameObject().name(), "Service");
}

TEST_F(GenericSingletonClassTest, ServicePlacedInSceneIsRegisteredAndKept) {
  // Nothing has asked for the instance before, so the one placed in the scene becomes the
  // instance. It keeps its own object, which is why no object named "Service" exists at the end.
  changeScene(1);
  Service* placed = sceneService.get();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(&Service::Instance(), placed);

  changeScene(0);
  EXPECT_EQ(&Service::Instance(), placed);
  EXPECT_EQ(runtime.find("Service"), nullptr);
}

TEST_F(GenericSingletonClassTest, DestroyedInstanceCountsAsNoneAndIsReplaced) {
  Service& first = Service::Instance();
  first.state = 3;
  runtime.destroy(first.gameObject());

  // Holds directly after the destroy call, without a frame in between, so a caller in the same
  // frame already gets a new instance.
  EXPECT_FALSE(Service::instance);
  Service& second = Service::Instance();
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.state, 0);
  EXPECT_FALSE(second.isDestroyed());
}

// Inside a build the new instance's creation step runs only after the build,
// and must then accept itself rather than remove itself as a duplicate.
TEST_F(GenericSingletonClassTest, AccessDuringSceneBuildKeepsTheCreatedInstance) {
  changeScene(2);
  ASSERT_TRUE(Service::instance);
  Service& created = *Service::instance;
  EXPECT_FALSE(created.isDestroyed());
  EXPECT_TRUE(created.gameObject().isPersistent());

  changeScene(0);
  EXPECT_EQ(&Service::Instance(), &created);
}

}  // namespace
