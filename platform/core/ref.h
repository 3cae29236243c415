// Non-owning references to scene objects and behaviours. A reference reads as
// none once its target is destroyed, even while the memory is still held elsewhere.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace plat {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : target_(target) {}
  Ref(T* target) : target_(target ? std::static_pointer_cast<T>(target->shared()) : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.shared()) {}

  T* get() const {
    T* t = target_.lock().get();
    return t && !t->isDestroyed() ? t : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t && "dereferenced a destroyed or empty reference");
    return t;
  }
  T& operator*() const { return *operator->(); }
  std::shared_ptr<T> shared() const { return target_.lock(); }
  void reset() { target_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) {
    return !a.target_.owner_before(b.target_) && !b.target_.owner_before(a.target_);
  }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace plat
