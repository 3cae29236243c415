#include <gtest/gtest.h>

#include <optional>

#include "platform/core/runtime.h"
#include "recorder.h"

using plat::Runtime;
using test::Journal;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Writes every update, late update and fixed update it hears.
class Ticker : public plat::Behaviour {
 public:
  Journal* journal = nullptr;

 protected:
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void fixedUpdate() override { note("fixed"); }
  void note(const char* what) { journal->push_back(gameObject().name() + ":" + what); }
};

// Hears late updates only; its update and fixed update are the base's.
class LateTicker : public Ticker {
 protected:
  void update() override { Behaviour::update(); }
  void fixedUpdate() override { Behaviour::fixedUpdate(); }
};

template <class T>
T& addTicker(Runtime& rt, Journal& journal, const std::string& name) {
  auto& ticker = rt.createObject(name)->addBehaviour<T>();
  ticker.journal = &journal;
  return ticker;
}
}  // namespace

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

// An object made first but started last still takes its turn before later
// ones, and a behaviour keeps the hooks it has when others are the base's.
TEST(Lifecycle, EveryFrameCallsKeepObjectOrderWhateverStartsWhen) {
  Journal j;
  Runtime rt;
  constexpr double kStep = 0.02;  // one fixed step a frame
  Ticker& early = addTicker<Ticker>(rt, j, "a");
  early.gameObject().setActive(false);
  addTicker<LateTicker>(rt, j, "b");
  addTicker<Ticker>(rt, j, "c");
  rt.frame(kStep);
  EXPECT_EQ(j, (Journal{"c:update", "b:late", "c:late"}));
  j.clear();
  early.gameObject().setActive(true);
  rt.frame(kStep);
  rt.frame(kStep);
  EXPECT_EQ(j, (Journal{"c:fixed", "a:update", "c:update", "a:late", "b:late", "c:late", "a:fixed",
                        "c:fixed", "a:update", "c:update", "a:late", "b:late", "c:late"}));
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

// Destroyed objects leave their parent's children at the frame's end, also
// one moved under another parent after it was destroyed, and are let go.
TEST(Lifecycle, DestroyedChildrenLeaveTheirParentsAndAreReleased) {
  Runtime rt;
  auto parent = rt.createObject("parent");
  auto other = rt.createObject("other");
  rt.createObject("kept", parent.get());
  std::weak_ptr<plat::GameObject> gone = rt.createObject("gone", parent.get())->weak_from_this();
  std::weak_ptr<plat::GameObject> moved = rt.createObject("moved", parent.get())->weak_from_this();
  rt.destroy(*gone.lock());
  rt.destroy(*moved.lock());
  rt.reparent(*moved.lock(), other.get());
  rt.frame(kFrame);
  ASSERT_EQ(parent->children().size(), 1u);
  EXPECT_EQ(parent->children().front()->name(), "kept");
  EXPECT_TRUE(other->children().empty());
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(moved.expired());
}

// A child still held after its parent's memory is let go reads no parent, and
// a reference to that parent reads as none.
TEST(Lifecycle, LinksToAReleasedObjectReadAsNone) {
  Runtime rt;
  auto parent = rt.createObject("parent");
  const std::shared_ptr<plat::GameObject> child = rt.createObject("child", parent.get())->shared();
  const plat::Ref<plat::GameObject> ref(parent.get());
  ASSERT_EQ(child->parent(), parent.get());
  ASSERT_EQ(ref.get(), parent.get());
  std::weak_ptr<plat::GameObject> released = parent.shared();
  rt.destroy(*parent);
  rt.frame(kFrame);
  ASSERT_TRUE(released.expired());
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ABehaviourLookupFollowsItsObjectAndItsEnd) {
  Journal j;  // outlives the runtime, which reports to it while shutting down
  Runtime rt;
  auto& first = test::addRecorder(rt, j, "first");
  auto& second = test::addRecorder(rt, j, "second");
  plat::BehaviourOf<test::Recorder> lookup;
  plat::Ref<plat::GameObject> object(&first.gameObject());
  EXPECT_EQ(lookup.on(object), &first);
  object = &second.gameObject();
  EXPECT_EQ(lookup.on(object), &second);
  rt.destroy(second.gameObject());
  EXPECT_EQ(lookup.on(object), nullptr);
  EXPECT_EQ(lookup.on(nullptr), nullptr);
}

TEST(Transform, ChildFollowsParentAndLookAtPointsForward) {
  Runtime rt;
  auto parent = rt.createObject("parent");
  auto child = rt.createObject("child", parent.get());
  child->transform().setLocalPosition({0, 0, 2});
  parent->transform().setPosition({10, 0, 0});
  parent->transform().rotate(plat::kUp, 90.0f);
  const plat::Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 12.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);

  // A third level: its world pose is both reads in one.
  auto grandchild = rt.createObject("grandchild", child.get());
  child->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), plat::kUp));
  grandchild->transform().setLocalPosition({0, 0, 3});
  const plat::WorldPose pose = grandchild->transform().worldPose();
  EXPECT_NEAR(glm::distance(pose.positionWS, plat::Vec3(12, 0, -3)), 0.0f, 1e-5f);
  EXPECT_EQ(pose.positionWS, grandchild->transform().position());
  EXPECT_EQ(pose.rotationWS, grandchild->transform().rotation());
  EXPECT_NEAR(grandchild->transform().forward().z, -1.0f, 1e-5f);

  // Setting the world rotation leaves the local position as it was, and the other way round.
  const plat::Vec3 local = grandchild->transform().localPosition();
  grandchild->transform().setRotation(glm::angleAxis(0.3f, plat::kRight));
  EXPECT_EQ(grandchild->transform().localPosition(), local);
  const plat::Quat turn = grandchild->transform().localRotation();
  grandchild->transform().setPosition({1, 2, 3});
  EXPECT_EQ(grandchild->transform().localRotation(), turn);
  EXPECT_NEAR(glm::distance(grandchild->transform().position(), plat::Vec3(1, 2, 3)), 0.0f, 1e-5f);

  auto looker = rt.createObject("looker");
  looker->transform().lookAt({0, 0, -5});
  EXPECT_NEAR(looker->transform().forward().z, -1.0f, 1e-5f);
  looker->transform().translate({0, 0, 1});
  EXPECT_NEAR(looker->transform().position().z, -1.0f, 1e-5f);
}
