/*
 * Pins down a registry that keeps one slot for each type, filled either by an object the caller
 * lends or by one the registry makes and owns. The tests fill slots, then read them back through
 * find, which gives null for an empty slot, or get. The last test covers the two registries of a
 * runtime, one ending with the open scene and one staying.
 */
#include <gtest/gtest.h>

#include "platform/core/runtime.h"

namespace {

struct Counter {
  int value = 0;
};

TEST(Services, WithdrawingAStaleServiceKeepsTheNewerOne) {
  plat::Services services;
  Counter first, second;
  services.provide(first);
  services.provide(second);
  services.withdraw(first);
  EXPECT_EQ(services.find<Counter>(), &second);
  services.withdraw(second);
  EXPECT_EQ(services.find<Counter>(), nullptr);
}

TEST(Services, EnsureMakesOneOwnedInstanceUnlessOneIsProvided) {
  plat::Services services;
  Counter& made = services.ensure<Counter>();
  made.value = 3;
  EXPECT_EQ(services.ensure<Counter>().value, 3);
  Counter provided;
  // The lent object takes the slot over from the owned one, so made is not read after this.
  services.provide(provided);
  EXPECT_EQ(&services.get<Counter>(), &provided);
}

TEST(Services, EachTypeHasItsOwnSlot) {
  struct Other {
    int value = 0;
  };
  struct NeverSeen {};
  plat::Services services;
  Counter counter;
  services.provide(counter);
  services.ensure<Other>().value = 5;
  EXPECT_EQ(services.find<Counter>(), &counter);
  // A const request reads the same slot as the plain type: const is no part of the key.
  EXPECT_EQ(services.find<const Counter>(), &counter);
  EXPECT_EQ(services.get<Other>().value, 5);
  EXPECT_EQ(services.find<NeverSeen>(), nullptr);
  services.clear();
  EXPECT_EQ(services.find<Counter>(), nullptr);
  EXPECT_EQ(services.find<Other>(), nullptr);
}

TEST(Services, SceneServicesEndWithTheirSceneAndRuntimeServicesStay) {
  plat::Runtime runtime;
  runtime.registerScene(0, "a",
                        [](plat::Runtime& r) { r.sceneServices().ensure<Counter>().value = 1; });
  runtime.registerScene(1, "b", [](plat::Runtime&) {});
  runtime.services().ensure<Counter>().value = 7;
  runtime.openScene(0);
  EXPECT_EQ(runtime.sceneServices().get<Counter>().value, 1);
  runtime.openScene(1);
  EXPECT_EQ(runtime.sceneServices().find<Counter>(), nullptr);
  EXPECT_EQ(runtime.services().get<Counter>().value, 7);
}

}  // namespace
