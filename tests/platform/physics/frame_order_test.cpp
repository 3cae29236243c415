// Pins the order of one frame's steps, as Runtime::frame documents them. One
// frame is set up so that every step has work, and each step's work writes
// its name into one journal, with the frame number it saw; swapping any two
// steps in Runtime::frame changes the journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace plat::testing {
namespace {

struct Journal {
  bool recording = false;
  std::vector<std::string> steps;
  std::vector<std::uint64_t> frames;
  void note(const std::string& step) {
    if (!recording) return;
    steps.push_back(step);
    frames.push_back(Time::frameCount());
  }
};

class SystemProbe : public FrameSystem {
 public:
  explicit SystemProbe(Journal& journal) : journal_(journal) {}
  void beginFrame() override { journal_.note("begin"); }
  void pollInput() override { journal_.note("input"); }
  void draw() override { journal_.note("draw"); }
  void endFrame() override { journal_.note("end of frame"); }

 private:
  Journal& journal_;
};

// Destroyed during the frame; it is let go of when the frame's lists are compacted.
class ReleaseProbe : public Behaviour {
 public:
  Journal* journal = nullptr;
  ~ReleaseProbe() override { journal->note("release of the destroyed"); }
};

// Lives across the scene switch; its sequences and delayed call are armed
// between frames, and its update destroys the release probe's object.
class PersistentProbe : public Behaviour {
 public:
  Journal* journal = nullptr;
  Ref<GameObject> doomed;
  void arm() {
    armed_ = true;
    startSequence(resumeNextFrame());
    startSequence(resumeAtEndOfFrame());
    invoke("delayed", 0.0, [this] { journal->note("delayed call"); });
  }

 protected:
  void fixedUpdate() override { journal->note("fixed update"); }
  void update() override {
    journal->note("update");
    if (armed_ && doomed) gameObject().runtime().destroy(*doomed);
  }
  void lateUpdate() override { journal->note("late update"); }

 private:
  bool armed_ = false;
  Sequence resumeNextFrame() {
    co_await nextFrame();
    journal->note("sequence");
  }
  Sequence resumeAtEndOfFrame() {
    co_await endOfFrame();
    journal->note("end-of-frame wait");
  }
};

// Made by the scene switched to: its first run, and the trigger its body starts inside.
class FirstRunProbe : public Behaviour {
 public:
  Journal* journal = nullptr;

 protected:
  void start() override { journal->note("first run"); }
};

class TriggerProbe : public Behaviour {
 public:
  Journal* journal = nullptr;

 protected:
  void onTriggerEnter(GameObject&) override { journal->note("trigger enter"); }
};

void buildSwitchedScene(Runtime& runtime, Journal& journal) {
  journal.note("scene switch");
  runtime.createObject("first run")->addBehaviour<FirstRunProbe>().journal = &journal;
  auto trigger = runtime.createObject("trigger");
  trigger->addBehaviour<Collider>(BoxShape{Vec3{2.0f}}, ColliderSettings{.isTrigger = true});
  trigger->addBehaviour<TriggerProbe>().journal = &journal;
  auto ball = runtime.createObject("ball");
  ball->addBehaviour<Collider>(SphereShape{0.5f});
  ball->addBehaviour<RigidBody>(RigidBodySettings{.useGravity = false});
}

class FrameOrderTest : public ::testing::Test {
 protected:
  FrameOrderTest() {
    runtime.addSystem(probe);
    runtime.registerScene(0, "first", [this](Runtime& rt) {
      auto object = rt.createObject("persistent");
      persistent = &object->addBehaviour<PersistentProbe>();
      persistent->journal = &journal;
      rt.dontDestroyOnLoad(*object);
      auto doomed = rt.createObject("doomed");
      doomed->addBehaviour<ReleaseProbe>().journal = &journal;
      rt.dontDestroyOnLoad(*doomed);
      persistent->doomed = doomed;
    });
    runtime.registerScene(1, "switched", [this](Runtime& rt) { buildSwitchedScene(rt, journal); });
  }
  ~FrameOrderTest() override { runtime.removeSystem(probe); }

  Journal journal;
  Runtime runtime;
  PhysicsWorld world{runtime};
  SystemProbe probe{journal};
  PersistentProbe* persistent = nullptr;
};

TEST_F(FrameOrderTest, EveryStepRunsOnceInTheDocumentedOrder) {
  const double step = runtime.config().fixedStepSeconds;  // one fixed step per frame
  runtime.openScene(0);
  runtime.frame(step);

  persistent->arm();
  runtime.postToMainThread([this] { journal.note("main-thread queue"); });
  runtime.loadScene(1);
  journal.recording = true;
  runtime.frame(step);

  const std::vector<std::string> documented{
      "begin",              // 0
      "input",              // 1
      "scene switch",       // 2
      "main-thread queue",  // 3
      "fixed update",       // 4: the fixed step,
      "trigger enter",      //    then its notices
      "first run",          // 5
      "update",             //
      "sequence",           // 6
      "delayed call",       //
      "late update",        // 7
      "draw",               // 8
      "end-of-frame wait",  //
      "end of frame",       //    the store's commit point
      "release of the destroyed",
  };
  EXPECT_EQ(journal.steps, documented);
  // The clock moves after the begin step: every other step sees the new frame.
  std::vector<std::uint64_t> frames(journal.frames.size(), 2u);
  frames[0] = 1u;
  EXPECT_EQ(journal.frames, frames);
}

}  // namespace
}  // namespace plat::testing
