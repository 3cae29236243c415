// Services a runtime carries, found by type: the subsystems its owner
// provides (physics world, UI system, audio device, driving controls) and
// state it owns itself. Replaces process-wide instances, so two runtimes
// (or two tests) never share one.
#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace plat {

class Services {
 public:
  // Not owned; replaces the one of that type provided before.
  template <class T>
  void provide(T& service) {
    provided_[typeid(T)] = &service;
  }
  // Leaves the slot alone when another one was provided since.
  template <class T>
  void withdraw(const T& service) {
    const auto it = provided_.find(typeid(T));
    if (it != provided_.end() && it->second == &service) provided_.erase(it);
  }
  // The provided one, else an owned one, else nullptr.
  template <class T>
  T* find() const {
    if (const auto it = provided_.find(typeid(T)); it != provided_.end())
      return static_cast<T*>(it->second);
    if (const auto it = owned_.find(typeid(T)); it != owned_.end())
      return static_cast<T*>(it->second.get());
    return nullptr;
  }
  template <class T>
  T& get() const {
    T* service = find<T>();
    assert(service && "service not provided");
    return *service;
  }
  // The provided or owned one; a default-made owned one on first use.
  template <class T>
  T& ensure() {
    if (T* service = find<T>()) return *service;
    auto made = std::make_shared<T>();
    T& ref = *made;
    owned_[typeid(T)] = std::move(made);
    return ref;
  }
  // Drops every service, owned ones destroyed.
  void clear() {
    provided_.clear();
    owned_.clear();
  }

 private:
  std::unordered_map<std::type_index, void*> provided_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> owned_;
};

}  // namespace plat
