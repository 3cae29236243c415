// Moves network callbacks onto the main thread. A handler made here posts the
// call to the runtime's main-thread queue and makes it there only if its owner
// is still alive and, for a gated handler, its Subscription is still open: a
// callback fired just before its set was removed is dropped, never delivered late.
#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"

namespace plat::ads {

namespace detail {

template <class Owner, class... Args>
std::function<void(Args...)> postingHandler(Owner& owner, std::shared_ptr<const bool> gate,
                                            void (Owner::*handler)(Args...)) {
  Runtime& runtime = Runtime::current();
  std::weak_ptr<const Behaviour> alive = owner.weakSelf();
  Owner* target = &owner;
  return [&runtime, alive, target, gate, handler](Args... args) {
    runtime.postToMainThread(
        [alive, target, gate, handler, saved = std::make_tuple(std::decay_t<Args>(args)...)] {
          if (gate && !*gate) return;
          const auto self = alive.lock();
          if (!self || self->isDestroyed()) return;
          std::apply([&](const auto&... a) { (target->*handler)(a...); }, saved);
        });
  };
}

}  // namespace detail

// Handler for a callback that belongs to no removable set (load completions, executor actions).
template <class Owner, class... Args>
std::function<void(Args...)> onMainThread(Owner& owner, void (Owner::*handler)(Args...)) {
  return detail::postingHandler(owner, nullptr, handler);
}

// The callbacks of one registration with a network. Main thread only.
class Subscription {
 public:
  // A new registration; handlers made for an earlier one go stale.
  void open() {
    close();
    gate_ = std::make_shared<bool>(true);
  }
  void close() {
    if (gate_) *gate_ = false;
    gate_.reset();
  }
  bool isOpen() const { return gate_ != nullptr; }

  template <class Owner, class... Args>
  std::function<void(Args...)> deliver(Owner& owner, void (Owner::*handler)(Args...)) const {
    std::shared_ptr<const bool> gate = gate_ ? gate_ : std::make_shared<const bool>(false);
    return detail::postingHandler(owner, std::move(gate), handler);
  }

 private:
  std::shared_ptr<bool> gate_;
};

}  // namespace plat::ads
