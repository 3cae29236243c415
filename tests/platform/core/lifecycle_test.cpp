/*
 * Pins down the order of life-cycle notices, scene loading and transform arithmetic. Recorders
 * write each notice into a Journal, and the tests compare the whole list, so an extra, missing or
 * moved notice fails. Many tests run one frame and clear the journal first, to leave the waking
 * notices out of what they compare.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/runtime.h"
#include "recorder.h"

using plat::Runtime;
using test::Journal;

namespace {
// One frame at 60 frames a second.
constexpr double kFrame = 1.0 / 60.0;
}

TEST(Lifecycle, SceneLoadWakesEverythingBeforeAnyStart) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt;
  rt.registerScene(0, "test", [&](Runtime& r) {
    auto& a = test::addRecorder(r, j, "a");
    test::addRecorder(r, j, "b", &a.gameObject());
    // Fields are filled after the behaviour is added: awake must not have run yet.
    EXPECT_TRUE(j.empty());
  });
  rt.openScene(0);
  rt.frame(kFrame);
  // Each object is woken and enabled before the next one, but no start runs until both are awake,
  // so start() may rely on other objects.
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start",
                        "a:update", "b:update"}));
}

TEST(Lifecycle, InstantiateDuringFirstRunWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt;
  // Holds back waking until reset(). addRecorder fills in the journal after adding the behaviour,
  // so an awake inside that call would go unrecorded.
  std::optional<Runtime::BuildScope> build(rt);
  auto& spawner = test::addRecorder(rt, j, "spawner");
  build.reset();
  spawner.onStartDo = [&](test::Recorder&) {
    // Waking happens after the build function returns and before instantiate does, which is why
    // "after-instantiate" follows spawned:enable.
    rt.instantiate(
        [&](Runtime& r) {
          auto& child = test::addRecorder(r, j, "spawned");
          return plat::Ref<plat::GameObject>(&child.gameObject());
        },
        plat::Vec3{1, 2, 3}, plat::identityRotation());
    j.push_back("after-instantiate");
  };
  rt.frame(kFrame);
  // The spawned object starts in the same frame, ahead of even the spawner's first update.
  EXPECT_EQ(j, (Journal{"spawner:awake", "spawner:enable", "spawner:start", "spawned:awake",
                        "spawned:enable", "after-instantiate", "spawned:start", "spawner:update",
                        "spawned:update"}));
  EXPECT_EQ(plat::GameObject::find("spawned")->transform().position(), (plat::Vec3{1, 2, 3}));
}

TEST(Lifecycle, DeactivateReactivateAndDestroy) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt;
  auto& parent = test::addRecorder(rt, j, "p");
  auto& child = test::addRecorder(rt, j, "c", &parent.gameObject());
  rt.frame(kFrame);
  j.clear();

  parent.gameObject().setActive(false);
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  // find passes over inactive objects, and the child counts as inactive because its parent is.
  EXPECT_EQ(plat::GameObject::find("c"), nullptr);
  parent.gameObject().setActive(true);
  rt.frame(kFrame);
  // Reactivating enables again but does not repeat awake or start. Recorder notes just its first
  // update, so none appears here.
  EXPECT_EQ(j, (Journal{"p:disable", "c:disable", "p:enable", "c:enable"}));

  j.clear();
  plat::Ref<test::Recorder> ref(&child);
  rt.destroy(parent.gameObject());
  // The reference reads as empty right after destroy, before another frame runs.
  EXPECT_FALSE(ref);
  // The whole tree is disabled before the first onDestroy, with parents ahead of children.
  EXPECT_EQ(j, (Journal{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
  rt.frame(kFrame);
  // The objects leave the runtime's list by the end of the next frame.
  EXPECT_TRUE(rt.allObjects().empty());
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnlyWhenActivated) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt;
  rt.registerScene(0, "test", [&](Runtime& r) {
    test::addRecorder(r, j, "late").gameObject().setActive(false);
  });
  rt.openScene(0);
  rt.frame(kFrame);
  EXPECT_TRUE(j.empty());
  // allObjects includes inactive objects, which find would not return.
  rt.allObjects().front()->setActive(true);
  rt.frame(kFrame);
  EXPECT_EQ(j, (Journal{"late:awake", "late:enable", "late:start", "late:update"}));
}

TEST(Lifecycle, DestroyedBehaviourMemoryStaysValidForHolders) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt;
  // The shared pointer keeps the behaviour, and through it the object's name, readable after
  // destruction.
  std::shared_ptr<plat::Behaviour> held = test::addRecorder(rt, j, "kept").shared();
  rt.destroy(held->gameObject());
  rt.frame(kFrame);
  EXPECT_TRUE(held->isDestroyed());
  EXPECT_EQ(held->gameObject().name(), "kept");
  EXPECT_EQ(plat::GameObject::find("kept"), nullptr);
}

TEST(Lifecycle, ApplicationQuitReachesEveryLiveBehaviour) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt;
  test::addRecorder(rt, j, "a");
  test::addRecorder(rt, j, "b");
  rt.frame(kFrame);
  j.clear();
  rt.quit();
  EXPECT_EQ(j, (Journal{"a:quit", "b:quit"}));
  EXPECT_TRUE(rt.quitRequested());
}

TEST(Scenes, AsyncLoadReportsProgressThenActivatesAndKeepsPersistentObjects) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt({.sceneLoadFrames = 4});
  rt.registerScene(0, "first", [&](Runtime& r) {
    auto& keeper = test::addRecorder(r, j, "keeper");
    r.dontDestroyOnLoad(keeper.gameObject());
    test::addRecorder(r, j, "local");
  });
  rt.registerScene(1, "second", [&](Runtime& r) { test::addRecorder(r, j, "next"); });
  rt.openScene(0);
  rt.frame(kFrame);

  auto op = rt.loadSceneAsync(1);
  // Set before a frame runs, so the load cannot activate early. Six frames are more than the four
  // it needs, and progress then stays at 0.9.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    rt.frame(kFrame);
    progress.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(rt.activeScene(), 0);

  j.clear();
  op->allowSceneActivation = true;
  rt.frame(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(rt.activeScene(), 1);
  EXPECT_NE(plat::GameObject::find("keeper"), nullptr);
  EXPECT_EQ(plat::GameObject::find("local"), nullptr);
  // The persistent keeper writes nothing during the change. The old scene is fully destroyed
  // before the new one wakes, starts and updates, all in one frame.
  EXPECT_EQ(j, (Journal{"local:disable", "local:destroy", "next:awake", "next:enable", "next:start",
                        "next:update"}));
}

TEST(Scenes, UnknownSceneIndexIsRefusedWithAnError) {
  Runtime rt;
  rt.loadScene(7);
  rt.frame(kFrame);
  // No scene was opened before, so the index stays at -1.
  EXPECT_EQ(rt.activeScene(), -1);
}

TEST(Transform, ChildFollowsParentAndLookAtPointsForward) {
  Runtime rt;
  auto parent = rt.createObject("parent");
  auto child = rt.createObject("child", parent.get());
  child->transform().setLocalPosition({0, 0, 2});
  parent->transform().setPosition({10, 0, 0});
  parent->transform().rotate(plat::kUp, 90.0f);
  const plat::Vec3 p = child->transform().position();
  // A quarter turn about the up axis carries the child's offset of 2 from z to x: 10 + 2 = 12.
  EXPECT_NEAR(p.x, 12.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);

  auto looker = rt.createObject("looker");
  looker->transform().lookAt({0, 0, -5});
  EXPECT_NEAR(looker->transform().forward().z, -1.0f, 1e-5f);
  looker->transform().translate({0, 0, 1});
  // translate moves along the object's own axes. It faces negative z, so one step forward ends at
  // -1.
  EXPECT_NEAR(looker->transform().position().z, -1.0f, 1e-5f);
}
