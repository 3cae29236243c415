// Base of the persistent services: one live instance of T, reached through
// Instance(), created on first use when no scene holds one, kept across scene loads.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/runtime.h"
#include "platform/core/type_name.h"

template <class T>
class GenericSingletonClass : public plat::Behaviour {
 public:
  // Reads as none once the registered instance's object is destroyed.
  inline static plat::Ref<T> instance;

  static T& Instance() {
    if (!instance) instance = plat::Runtime::current().findObjectOfType<T>();
    if (!instance) instance = createInstance();
    return *instance;
  }

 protected:
  // Derived services run this first; when it destroyed a duplicate,
  // isDestroyed() is true and they skip their own set-up.
  void awake() override {
    T* self = static_cast<T*>(this);
    if (instance && instance.get() != self) {
      gameObject().runtime().destroy(gameObject());
      return;
    }
    instance = self;
    gameObject().runtime().dontDestroyOnLoad(gameObject());
  }

 private:
  // Inside a scene build the new behaviour's awake waits for the build to end,
  // so the instance is registered here as well; its awake then accepts itself.
  static plat::Ref<T> createInstance() {
    plat::Ref<plat::GameObject> object = plat::GameObject::create(plat::typeName<T>());
    return &object->template addBehaviour<T>();
  }
};
