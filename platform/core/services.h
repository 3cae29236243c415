// Services a runtime carries, found by type: the subsystems its owner
// provides (physics world, UI system, audio device, driving controls) and
// state it owns itself. Replaces process-wide instances, so two runtimes
// (or two tests) never share one.
#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace plat {

class Services {
 public:
  // Not owned; replaces the one of that type provided before.
  template <class T>
  void provide(T& service) {
    slot<T>().provided = &service;
  }
  // Leaves the slot alone when another one was provided since.
  template <class T>
  void withdraw(const T& service) {
    const std::size_t i = numberOf<T>();
    if (i < slots_.size() && slots_[i].provided == &service) slots_[i].provided = nullptr;
  }
  // The provided one, else an owned one, else nullptr.
  template <class T>
  T* find() const {
    const std::size_t i = numberOf<T>();
    if (i >= slots_.size()) return nullptr;
    const Slot& s = slots_[i];
    return static_cast<T*>(s.provided ? s.provided : s.owned.get());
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
    slot<T>().owned = std::move(made);
    return ref;
  }
  // Drops every service, owned ones destroyed.
  void clear() {
    auto dropped = std::move(slots_);
    slots_.clear();
  }

 private:
  struct Slot {
    void* provided = nullptr;
    std::shared_ptr<void> owned;
  };

  // Each type gets a number once per process, so a lookup is an index instead
  // of hashing the type's name.
  static inline std::atomic<std::size_t> typeCount_{0};
  template <class T>
  static std::size_t typeNumber() {
    static const std::size_t number = typeCount_++;
    return number;
  }
  template <class T>
  static std::size_t numberOf() {
    return typeNumber<std::remove_cv_t<T>>();
  }
  template <class T>
  Slot& slot() {
    const std::size_t i = numberOf<T>();
    if (slots_.size() <= i) slots_.resize(i + 1);
    return slots_[i];
  }

  std::vector<Slot> slots_;
};

}  // namespace plat
