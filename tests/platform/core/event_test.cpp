#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/runtime.h"

using plat::Runtime;

namespace {
class Listener : public plat::Behaviour {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string name;
  std::function<void()> also;
  void onReward() {
    calls->push_back(name);
    if (also) also();
  }
  void other() { calls->push_back(name + ".other"); }
};

Listener& makeListener(Runtime& rt, std::vector<std::string>& calls, std::string name) {
  auto& l = rt.createObject(name)->addBehaviour<Listener>();
  l.calls = &calls;
  l.name = std::move(name);
  return l;
}
}  // namespace

TEST(Event, OrderDuplicatesAndRemoval) {
  Runtime rt;
  std::vector<std::string> calls;
  plat::Event e;
  Listener& a = makeListener(rt, calls, "a");
  Listener& b = makeListener(rt, calls, "b");
  e.add(a, &Listener::onReward);
  e.add(b, &Listener::onReward);
  e.add(a, &Listener::onReward);
  e.add(a, &Listener::other);
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "a.other"}));

  calls.clear();
  e.remove(a, &Listener::onReward);
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a.other"}));

  calls.clear();
  e.removeAll();
  e.raise();
  EXPECT_TRUE(calls.empty());
}

TEST(Event, DestroyedOwnerIsSkippedAndDropped) {
  Runtime rt;
  std::vector<std::string> calls;
  plat::Event e;
  Listener& a = makeListener(rt, calls, "a");
  Listener& b = makeListener(rt, calls, "b");
  e.add(a, &Listener::onReward);
  e.add(b, &Listener::onReward);
  // The first listener destroys the second one's owner during the raise.
  a.also = [&] { rt.destroy(b.gameObject()); };
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(Event, ListenersChangedDuringARaiseTakeEffectNextTime) {
  Runtime rt;
  std::vector<std::string> calls;
  plat::Event e;
  Listener& a = makeListener(rt, calls, "a");
  Listener& b = makeListener(rt, calls, "b");
  Listener& c = makeListener(rt, calls, "c");
  e.add(a, &Listener::onReward);
  e.add(b, &Listener::onReward);
  a.also = [&] {
    e.remove(b, &Listener::onReward);
    e.add(c, &Listener::onReward);
  };
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  a.also = nullptr;
  e.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST(EventList, InvokesInOrderAndSkipsDestroyedTargets) {
  Runtime rt;
  std::vector<std::string> calls;
  Listener& gone = makeListener(rt, calls, "gone");
  plat::EventList list;
  list.add([&] { calls.push_back("first"); });
  list.add(gone, [&] { calls.push_back("gone"); });
  list.add([&] { calls.push_back("last"); });
  rt.destroy(gone.gameObject());
  list.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}
