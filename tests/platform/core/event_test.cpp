/*
 * Checks the order in which Event and EventList call their listeners, and what happens when
 * listeners or their owners change. Each Listener writes its name into the fixture's calls list,
 * so comparing that list shows who ran and in what order.
 */
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/runtime.h"

using plat::Runtime;

namespace {
class Listener : public plat::Behaviour {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string name;
  // Runs in the middle of a raise, after the name is recorded, so a test can change the event or
  // destroy an owner at that point.
  std::function<void()> also;
  void onReward() {
    calls->push_back(name);
    if (also) also();
  }
  void other() { calls->push_back(name + ".other"); }
};

class EventTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;  // outlives the runtime's shutdown
  Runtime rt;
  plat::Event e;

  Listener& makeListener(std::string name) {
    auto& l = rt.createObject(name)->addBehaviour<Listener>();
    l.calls = &calls;
    l.name = std::move(name);
    return l;
  }
};
}  // namespace

TEST_F(EventTest, OrderDuplicatesAndRemoval) {
  Listener& a = makeListener("a");
  Listener& b = makeListener("b");
  e.add(a, &Listener::onReward);
  e.add(b, &Listener::onReward);
  e.add(a, &Listener::onReward);
  e.add(a, &Listener::other);
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "a.other"}));

  calls.clear();
  // The same method was added twice and one remove takes out both entries; a.other stays.
  e.remove(a, &Listener::onReward);
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a.other"}));

  calls.clear();
  e.removeAll();
  e.raise();
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, DestroyedOwnerIsSkippedAndDropped) {
  Listener& a = makeListener("a");
  Listener& b = makeListener("b");
  e.add(a, &Listener::onReward);
  e.add(b, &Listener::onReward);
  // The first listener destroys the second one's owner during the raise.
  a.also = [&] { rt.destroy(b.gameObject()); };
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  // The raise also drops the entry of the destroyed owner, leaving just the one for a.
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST_F(EventTest, ListenersChangedDuringARaiseTakeEffectNextTime) {
  Listener& a = makeListener("a");
  Listener& b = makeListener("b");
  Listener& c = makeListener("c");
  e.add(a, &Listener::onReward);
  e.add(b, &Listener::onReward);
  a.also = [&] {
    e.remove(b, &Listener::onReward);
    e.add(c, &Listener::onReward);
  };
  // The raise works on the listeners it began with: b still runs although a removed it, and c
  // waits for the next raise.
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  a.also = nullptr;
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventTest, ListInvokesInOrderAndSkipsDestroyedTargets) {
  Listener& gone = makeListener("gone");
  plat::EventList list;
  list.add([&] { calls.push_back("first"); });
  // Given an owner, the entry is skipped once that owner is destroyed; the other two have none.
  list.add(gone, [&] { calls.push_back("gone"); });
  list.add([&] { calls.push_back("last"); });
  rt.destroy(gone.gameObject());
  list.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}
