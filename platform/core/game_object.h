// Scene objects: name, tag, active flag, hierarchy, transform and the
// behaviours attached to them. Objects are created and destroyed through the
// runtime; see behaviour.h for the life cycle their behaviours go through.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace plat {

class Behaviour;
class Runtime;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates an object in the current scene of the current runtime (under parent, if given).
  static Ref<GameObject> create(std::string name, GameObject* parent = nullptr);
  // Finds an object by name among active objects; nullptr when none.
  static GameObject* find(std::string_view name);

  GameObject(Runtime& runtime, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // A further tag the object answers to as well: one car can be "AI" to one
  // trigger and "AI Cars" to another.
  void addTag(std::string tag) { moreTags_.push_back(std::move(tag)); }
  bool compareTag(std::string_view tag) const {
    return tag_ == tag || std::find(moreTags_.begin(), moreTags_.end(), tag) != moreTags_.end();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }
  bool isPersistent() const;

  // Its children are read only on the main thread, which alone lets a parent
  // go, so an unexpired parent is alive and needs no lock to be read.
  GameObject* parent() const { return parent_.expired() ? nullptr : parentObject_; }
  void setParent(GameObject* newParent);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  // Direct child by name (active or not); nullptr when none.
  GameObject* child(std::string_view name) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Runtime& runtime() const { return runtime_; }

  template <class T, class... Args>
  T& addBehaviour(Args&&... args) {
    auto behaviour = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *behaviour;
    attach(std::move(behaviour));
    return ref;
  }
  template <class T>
  T* getBehaviour() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getBehaviours() const {
    std::vector<T*> found;
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) found.push_back(t);
    return found;
  }
  // Searches this object and then its descendants, depth first.
  template <class T>
  T* getBehaviourInChildren() const {
    if (T* t = getBehaviour<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->getBehaviourInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // Physics notices, delivered to every enabled behaviour of the object.
  void sendTriggerEnter(GameObject& other);
  void sendTriggerExit(GameObject& other);
  void sendCollisionEnter(GameObject& other);

  std::shared_ptr<GameObject> shared() { return shared_from_this(); }

 private:
  friend class Runtime;
  void attach(std::shared_ptr<Behaviour> behaviour);
  void removeChild(const GameObject& child);

  Runtime& runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::string> moreTags_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  std::weak_ptr<GameObject> parent_;
  GameObject* parentObject_ = nullptr;  // what parent_ points at
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Behaviour>> behaviours_;
  Transform transform_{*this};
};

// The behaviour of type T on an object, looked up again only when the object
// changes or the behaviour is gone, so an every-frame read is not a search.
template <class T>
class BehaviourOf {
 public:
  T* on(const Ref<GameObject>& object) {
    if (!(object == object_) || !found_) {
      object_ = object;
      GameObject* o = object.get();
      found_ = o ? o->getBehaviour<T>() : nullptr;
    }
    return found_.get();
  }

 private:
  Ref<GameObject> object_;
  Ref<T> found_;
};

// Scene data may leave a reference empty, or its object may be gone: then nothing happens.
inline void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace plat
