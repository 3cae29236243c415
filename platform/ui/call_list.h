// Ordered calls made by UI elements when they change or are clicked. Each call
// may carry the operation name it stands for ("Class.operation", so automation
// can find it) and an owner; a call whose owner is destroyed is skipped.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"

namespace plat {

template <class... Args>
class CallList {
 public:
  void add(std::function<void(Args...)> call) {
    calls_.push_back({{}, {}, false, std::move(call)});
  }
  void add(const Behaviour& owner, std::function<void(Args...)> call, std::string operation = {}) {
    calls_.push_back({std::move(operation), owner.weakSelf(), true, std::move(call)});
  }
  void clear() { calls_.clear(); }
  bool empty() const { return calls_.empty(); }
  std::size_t size() const { return calls_.size(); }

  bool hasOperation(std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Entry& e) { return e.operation == operation; });
  }
  // Works on a copy: a call may add to or clear the list it was invoked from.
  void invoke(Args... args) const {
    const std::vector<Entry> snapshot = calls_;
    for (const Entry& e : snapshot) {
      const auto owner = e.owner.lock();  // kept alive for the call
      if (e.owned && (!owner || owner->isDestroyed())) continue;
      e.call(args...);
    }
  }

 private:
  struct Entry {
    std::string operation;
    std::weak_ptr<const Behaviour> owner;
    bool owned = false;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> calls_;
};

}  // namespace plat
