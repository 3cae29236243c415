// Non-owning references to scene objects and behaviours. A reference reads as
// none once its target is destroyed, even while the memory is still held elsewhere.
// Reads happen on the main thread, which alone lets targets go: a target whose
// memory has not expired is still alive, so a read needs no lock of its own.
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
  Ref(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
  Ref(T* target) : Ref(target ? std::static_pointer_cast<T>(target->shared()) : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(std::shared_ptr<T>(other.shared())) {}

  T* get() const { return raw_ && !target_.expired() && !raw_->isDestroyed() ? raw_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t && "dereferenced a destroyed or empty reference");
    return t;
  }
  T& operator*() const { return *operator->(); }
  std::shared_ptr<T> shared() const { return target_.lock(); }
  void reset() {
    target_.reset();
    raw_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) {
    return !a.target_.owner_before(b.target_) && !b.target_.owner_before(a.target_);
  }

 private:
  std::weak_ptr<T> target_;
  T* raw_ = nullptr;  // what target_ points at, while it has not expired
};

}  // namespace plat
