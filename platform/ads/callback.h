// One callback slot of an ad network: the game adds a handler and removes it,
// the network fires it from whichever thread it runs on. Firing a slot with no
// handler does nothing.
#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace plat::ads {

template <class... Args>
class Callback {
 public:
  using Handler = std::function<void(Args...)>;

  void add(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }
  void remove() {
    std::lock_guard lock(mutex_);
    handler_ = nullptr;
  }
  bool isSet() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(handler_);
  }
  // The handler runs outside the lock, so it may add or remove handlers itself.
  void operator()(Args... args) const {
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      handler = handler_;
    }
    if (handler) handler(args...);
  }

 private:
  mutable std::mutex mutex_;
  Handler handler_;
};

}  // namespace plat::ads
