/*
 * Fires callbacks from a worker thread and checks that their handlers run later, on the thread
 * that runs the frames. A callback waits until the next runtime.frame, and it is dropped if its
 * subscription is closed or its owner destroyed in the meantime.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/callback.h"
#include "platform/ads/main_thread.h"
#include "platform/core/runtime.h"

namespace {

using namespace plat::ads;

class Receiver : public plat::Behaviour {
 public:
  void got(const std::string& text) {
    texts.push_back(text);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> texts;
  std::vector<std::thread::id> threads;
};

class MainThreadTest : public ::testing::Test {
 protected:
  MainThreadTest() : receiver(plat::GameObject::create("receiver")->addBehaviour<Receiver>()) {}
  void fireFromWorker(const std::string& text) {
    // Joining ends the worker before the test goes on, so the callback has certainly fired, and
    // text, captured by reference, outlives its use.
    std::thread([&] { slot(text); }).join();
  }
  // Declared before receiver because members are built in this order and receiver's object is
  // created with the runtime in place.
  plat::Runtime runtime;
  Receiver& receiver;
  Callback<const std::string&> slot;
  Subscription subscription;
};

TEST_F(MainThreadTest, WorkerCallbackIsHandledOnTheMainThreadInTheNextFrame) {
  subscription.open();
  slot.add(subscription.deliver(receiver, &Receiver::got));
  fireFromWorker("a");
  EXPECT_TRUE(receiver.texts.empty());
  runtime.frame(1.0 / 60);
  ASSERT_EQ(receiver.texts, std::vector<std::string>{"a"});
  EXPECT_EQ(receiver.threads[0], std::this_thread::get_id());
}

TEST_F(MainThreadTest, CallbackFiredBeforeItsSetClosedIsDropped) {
  subscription.open();
  slot.add(subscription.deliver(receiver, &Receiver::got));
  fireFromWorker("stale");
  // Closing after the firing but before the frame cancels "stale". The old handler is never taken
  // off the slot, yet "fresh" must arrive just once, through the reopened subscription.
  subscription.close();
  subscription.open();
  slot.add(subscription.deliver(receiver, &Receiver::got));
  fireFromWorker("fresh");
  runtime.frame(1.0 / 60);
  EXPECT_EQ(receiver.texts, std::vector<std::string>{"fresh"});
}

TEST_F(MainThreadTest, CallbackForADestroyedOwnerIsDropped) {
  slot.add(onMainThread(receiver, &Receiver::got));
  fireFromWorker("late");
  // The owner goes while the call is still waiting, so the frame must discard it.
  runtime.destroy(receiver.gameObject());
  runtime.frame(1.0 / 60);
  EXPECT_TRUE(receiver.texts.empty());
}

}  // namespace
