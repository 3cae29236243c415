/*
 * Drives coroutine sequences, delayed calls and the main-thread queue with hand-fed frames, so
 * that outcomes depend on a count of frames and not on the wall clock. Waiter's sequences append
 * to steps, some with the frame number, and the tests compare that list. Starting a sequence runs
 * its body at once up to the first wait; after that rt.frame moves it on. Tests that check a frame
 * number run one frame before the start, so that frame is part of the sum.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/runtime.h"

using plat::Runtime;

namespace {
constexpr double kFrame = 1.0 / 60.0;

class Waiter : public plat::Behaviour {
 public:
  std::vector<std::string> steps;

  plat::Sequence scaled(double s) {
    steps.push_back("begin");
    co_await plat::seconds(s);
    steps.push_back("scaled@" + std::to_string(plat::Time::frameCount()));
  }
  plat::Sequence real(double s) {
    co_await plat::realSeconds(s);
    steps.push_back("real");
  }
  plat::Sequence shown(double s) {
    co_await plat::shownSeconds(s);
    steps.push_back("shown@" + std::to_string(plat::Time::frameCount()));
  }
  plat::Sequence inner() {
    co_await plat::nextFrame();
    steps.push_back("inner");
  }
  plat::Sequence outer() {
    co_await inner();
    steps.push_back("outer");
  }
  plat::Sequence frameWaits() {
    co_await plat::endOfFrame();
    steps.push_back("end-of-frame@" + std::to_string(plat::Time::frameCount()));
    co_await plat::nextFrame();
    steps.push_back("next@" + std::to_string(plat::Time::frameCount()));
  }
  plat::Sequence deactivatesItself() {
    co_await plat::nextFrame();
    // The stretch in progress still runs up to the next wait; only the later resume is dropped. So
    // "after-deactivate" is recorded and "never" is not.
    gameObject().setActive(false);
    steps.push_back("after-deactivate");
    co_await plat::nextFrame();
    steps.push_back("never");
  }
};

Waiter& makeWaiter(Runtime& rt) {
  return rt.createObject("w")->addBehaviour<Waiter>();
}

void run(Runtime& rt, int frames) {
  for (int i = 0; i < frames; ++i) rt.frame(kFrame);
}
}  // namespace

TEST(Sequences, ScaledWaitEndsAfterItsTimeAndFreezesUnderPause) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  rt.frame(kFrame);
  w.startSequence(w.scaled(2.0));
  run(rt, 119);
  EXPECT_EQ(w.steps.size(), 1u);
  rt.setTimeScale(0.0);
  run(rt, 600);
  EXPECT_EQ(w.steps.size(), 1u);
  rt.setTimeScale(1.0);
  rt.frame(kFrame);
  // Frame 1 comes before the start, 119 frames reach 119/60 = 1.98 s, 600 paused frames add
  // nothing and one more reaches 2.0 s: 1 + 119 + 600 + 1 = 721.
  EXPECT_EQ(w.steps.back(), "scaled@721");
}

// Paused it runs on; under a full-screen ad it stands still and goes on after.
TEST(Sequences, ShownWaitRunsUnderPauseAndStandsStillWhileTimeIsHeld) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  rt.setTimeScale(0.0);
  rt.frame(kFrame);
  w.startSequence(w.shown(1.0));
  run(rt, 30);
  rt.holdTime(plat::AppHold::fullScreenAd, true);
  run(rt, 600);
  EXPECT_TRUE(w.steps.empty());
  rt.holdTime(plat::AppHold::fullScreenAd, false);
  run(rt, 30);
  // The 30 + 30 frames outside the hold make up the one second, although the scale is 0
  // throughout. The 600 held frames raise only the frame number: 1 + 30 + 600 + 30 = 661.
  EXPECT_EQ(w.steps, (std::vector<std::string>{"shown@661"}));
}

TEST(Sequences, RealWaitRunsUnderPause) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  rt.setTimeScale(0.0);
  rt.frame(kFrame);
  w.startSequence(w.real(1.0));
  run(rt, 60);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"real"}));
}

TEST(Sequences, ZeroWaitStillWaitsForTheNextFrame) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  rt.frame(kFrame);
  w.startSequence(w.scaled(0.0));
  // Only "begin" is there: a wait of 0 s suspends like a longer one.
  EXPECT_EQ(w.steps.size(), 1u);
  rt.frame(kFrame);
  EXPECT_EQ(w.steps.size(), 2u);
}

TEST(Sequences, NestedSequenceContinuesItsCaller) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  rt.frame(kFrame);
  w.startSequence(w.outer());
  run(rt, 2);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(w.runningSequenceCount(), 0u);
}

TEST(Sequences, EndOfFrameThenNextFrame) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  rt.frame(kFrame);
  w.startSequence(w.frameWaits());
  rt.frame(kFrame);
  rt.frame(kFrame);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"end-of-frame@2", "next@3"}));
}

TEST(Sequences, StopWithTheirObjectAndNeverResume) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  rt.frame(kFrame);
  w.startSequence(w.scaled(1.0));
  w.startSequence(w.outer());
  w.gameObject().setActive(false);
  EXPECT_EQ(w.runningSequenceCount(), 0u);
  w.gameObject().setActive(true);
  run(rt, 120);
  // "begin" was recorded at the start, and outer was still waiting inside inner. Two seconds of
  // frames after the object is active again add nothing, so reactivating does not revive stopped
  // sequences.
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));

  w.startSequence(w.deactivatesItself());
  run(rt, 3);
  EXPECT_EQ(w.steps.back(), "after-deactivate");

  w.gameObject().setActive(true);
  w.startSequence(w.scaled(1.0));
  const auto keepAlive = w.shared();  // so the test can read it after destruction
  rt.destroy(w.gameObject());
  run(rt, 120);
  EXPECT_EQ(w.steps.back(), "begin");
}

TEST(Sequences, CannotStartOnAnInactiveObject) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  w.gameObject().setActive(false);
  w.startSequence(w.scaled(0.5));
  // Not even "begin" is recorded: the part before the first wait does not run either.
  EXPECT_TRUE(w.steps.empty());
}

TEST(Sequences, ResumeInTheOrderTheyWaited) {
  Runtime rt;
  Waiter& a = makeWaiter(rt);
  Waiter& b = makeWaiter(rt);
  std::vector<std::string> order;
  rt.frame(kFrame);
  // The coroutine reaches order through the lambda's closure, so seq must outlive the last resume
  // and is a named variable rather than a temporary. The name is taken by value, which copies it
  // into the coroutine's own frame.
  auto seq = [&](Waiter&, std::string name) -> plat::Sequence {
    co_await plat::seconds(0.5);
    order.push_back(name);
  };
  b.startSequence(seq(b, "b"));
  a.startSequence(seq(a, "a"));
  run(rt, 40);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

TEST(DelayedCalls, RunInScaledTimeAndDieWithTheirOwner) {
  Runtime rt;
  Waiter& w = makeWaiter(rt);
  Waiter& doomed = makeWaiter(rt);
  int calls = 0;
  w.invoke("retry", 2.0, [&] { ++calls; });
  // Adding 100 tells this callback from w's, which has the same name: a count of 1 at the end
  // proves that only w's ran.
  doomed.invoke("retry", 1.0, [&] { calls += 100; });
  EXPECT_TRUE(w.isInvoking("retry"));
  rt.destroy(doomed.gameObject());
  rt.setTimeScale(0.0);
  run(rt, 200);
  EXPECT_EQ(calls, 0);
  rt.setTimeScale(1.0);
  // 121 frames give 2.017 s, one frame more than the 2.0 s delay needs; the 200 frames at scale 0
  // counted for nothing.
  run(rt, 121);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(w.isInvoking("retry"));

  w.invoke("cancelled", 0.1, [&] { ++calls; });
  w.cancelInvoke("cancelled");
  run(rt, 20);
  EXPECT_EQ(calls, 1);
}

TEST(MainThreadQueue, WorkFromAnotherThreadRunsInTheNextFrame) {
  Runtime rt;
  std::thread::id ranOn;
  std::thread worker([&] { rt.postToMainThread([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes the read below free of a data race and shows that posting alone runs
  // nothing. A default id stands for no thread.
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id{});
  rt.frame(kFrame);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}
