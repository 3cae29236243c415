/*
 * Checks when an OmniMessege raises its immediate and delayed events, on a clock stepped by hand
 * in quarter seconds. Opening scene 0 builds the relay and wires its events to one word list, so
 * tests can compare order. The delay tests record clock readings instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "shell/OmniMessege.h"
#include "tests/shell/heard_events.h"

namespace {

class OmniMessegeTest : public ::testing::Test {
 protected:
  OmniMessegeTest() {
    plat::Log::setEchoLevel(plat::LogLevel::warning);
    runtime.registerScene(0, "relay", [this](plat::Runtime& r) {
      relayObject = r.createObject("relay");
      relay = &relayObject->addBehaviour<OmniMessege>();
      heard.wire(relay->events.onEnable, "enable");
      heard.wire(relay->events.onDisable, "disable");
      heard.wire(relay->events.onStart, "start");
      heard.wire(relay->events.onDestroy, "destroy");
      heard.wire(relay->delayedOnEnable.delayedEvent, "delayed enable");
      heard.wire(relay->delayedOnStart.delayedEvent, "delayed start");
      // The builder runs inside open(), so a test sets enableDelay or startDelay before opening
      // the scene; later changes do not reach the relay.
      relay->delayedOnEnable.delay = enableDelay;
      relay->delayedOnStart.delay = startDelay;
    });
  }

  void open() { runtime.openScene(0); }
  // Stops at the first frame whose clock reaches the target. At time scale 0 the clock stands
  // still and the loop would not end, so the pause test counts frames instead.
  void runUntil(double clock) {
    while (plat::Time::time() < clock) runtime.frame(0.25);
  }

  // Declared before the runtime: its teardown still raises onDisable and onDestroy.
  HeardEvents heard;
  float enableDelay = 100.0f;
  float startDelay = 100.0f;
  plat::Runtime runtime;
  plat::Ref<plat::GameObject> relayObject;
  plat::Ref<OmniMessege> relay;
};

TEST_F(OmniMessegeTest, RelaysEachEnableAndDisableButStartOnlyOnce) {
  open();
  runtime.frame(0.25);
  relayObject->setActive(false);
  relayObject->setActive(true);
  runtime.frame(0.25);
  runtime.destroy(*relayObject);

  const std::vector<std::string> expected{"enable", "start",   "disable",
                                          "enable", "disable", "destroy"};
  // Delays of 100 s keep the delayed words out of these two frames. Destroying an active object
  // raises disable before destroy.
  EXPECT_EQ(heard.words, expected);
}

TEST_F(OmniMessegeTest, DelayedEventsWaitAtLeastOneStepEvenWithZeroDelay) {
  enableDelay = 0.0f;
  startDelay = 0.0f;
  open();
  EXPECT_EQ(heard.words, std::vector<std::string>{"enable"});

  runtime.frame(0.25);
  EXPECT_EQ(heard.words, (std::vector<std::string>{"enable", "start", "delayed enable"}));
  // The start delay begins when onStart is raised in the first frame, so its event comes one frame
  // after the delayed enable.
  runtime.frame(0.25);
  EXPECT_EQ(heard.words.back(), "delayed start");
}

class OmniMessegeDelayTest : public OmniMessegeTest {
 protected:
  OmniMessegeDelayTest() {
    enableDelay = 2.0f;
    open();
    relay->delayedOnEnable.delayedEvent.add([this] { delayedAt.push_back(plat::Time::time()); });
  }
  std::vector<double> delayedAt;
};

TEST_F(OmniMessegeDelayTest, DelayedEnableArrivesAfterTwoScaledSeconds) {
  runUntil(1.75);
  EXPECT_TRUE(delayedAt.empty());
  runUntil(5.0);
  EXPECT_EQ(delayedAt, std::vector<double>{2.0});
}

TEST_F(OmniMessegeDelayTest, DeactivationCancelsThatEnablingsDelayedEvent) {
  runUntil(1.0);
  relayObject->setActive(false);
  runUntil(1.5);
  relayObject->setActive(true);
  runUntil(6.0);
  // The enabling at 0 would have fired at 2.0. The one at 1.5 waits its own full delay, 1.5 + 2 =
  // 3.5.
  EXPECT_EQ(delayedAt, std::vector<double>{3.5});
}

TEST_F(OmniMessegeDelayTest, PausedTimeHoldsTheDelayedEvent) {
  runtime.setTimeScale(0.0);
  for (int i = 0; i < 40; ++i) runtime.frame(0.25);
  EXPECT_TRUE(delayedAt.empty());
  runtime.setTimeScale(1.0);
  runUntil(2.0);
  EXPECT_EQ(delayedAt, std::vector<double>{2.0});
}

}  // namespace
