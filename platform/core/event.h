// Multicast events with (owner, operation) listeners, and event lists.
//
// Event: listeners are kept in the order added; the same pair may be added
// twice; removing a pair removes every registration of it; raising calls every
// listener present when the raise began (listeners added or removed meanwhile
// take effect from the next raise); a listener whose owner has been destroyed
// is skipped and dropped, never called.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace plat {

class Behaviour;

class Event {
 public:
  template <class T>
  void add(T& owner, void (T::*operation)()) {
    listeners_.push_back(makeListener(owner, operation));
  }
  template <class T>
  void remove(T& owner, void (T::*operation)()) {
    removeMatching(makeListener(owner, operation));
  }
  void removeAll() { listeners_.clear(); }
  void raise();
  std::size_t listenerCount() const { return listeners_.size(); }
  // Times raise() was called, listeners or not.
  std::uint64_t raiseCount() const { return raises_; }

 private:
  using OperationKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Listener {
    std::weak_ptr<const Behaviour> owner;
    const Behaviour* ownerAddress = nullptr;
    std::type_index type = typeid(void);
    OperationKey key{};
    std::function<void()> call;
  };

  template <class T>
  static Listener makeListener(T& owner, void (T::*operation)()) {
    static_assert(sizeof(operation) <= sizeof(OperationKey));
    Listener l;
    l.owner = owner.weakSelf();
    l.ownerAddress = &owner;
    l.type = typeid(T);
    std::memcpy(l.key.data(), &operation, sizeof(operation));
    l.call = [target = &owner, operation] { (target->*operation)(); };
    return l;
  }
  static bool samePair(const Listener& a, const Listener& b);
  static bool ownerGone(const Listener& l);
  void removeMatching(const Listener& pattern);

  std::vector<Listener> listeners_;
  std::uint64_t raises_ = 0;
};

// An ordered list of calls, filled by scene builders; invoking makes them in
// order. A call tied to an owner is skipped once that owner is destroyed.
class EventList {
 public:
  void add(std::function<void()> call) { calls_.push_back({{}, false, std::move(call)}); }
  void add(const Behaviour& owner, std::function<void()> call);
  void invoke() const;
  bool empty() const { return calls_.empty(); }
  std::size_t size() const { return calls_.size(); }

 private:
  struct Call {
    std::weak_ptr<const Behaviour> owner;
    bool owned = false;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
};

}  // namespace plat
