/*
 * Links scene objects to their parents, children and behaviours, and leaves the root lists and
 * life-cycle notices to the runtime. A change of active flag, parent or behaviours ends in a
 * runtime refresh, which decides what the behaviours hear. Physics notices go straight to the
 * object's own behaviours.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"

namespace plat {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::create(std::string name, GameObject* parent) {
  return Runtime::current().createObject(std::move(name), parent);
}

GameObject* GameObject::find(std::string_view name) {
  return Runtime::current().find(name);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (!o->activeSelf_) return false;
  return !destroyed_;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  runtime_.refresh(*this);
}

bool GameObject::isPersistent() const {
  const GameObject* root = this;
  while (root->parent()) root = root->parent();
  return runtime_.isPersistentRoot(*root);
}

void GameObject::setParent(GameObject* newParent) {
  if (newParent == parent()) return;
  // The pose is read before the parent changes and written back after. The refresh comes last
  // because activity may differ in the new branch: under an inactive parent, enabled behaviours
  // hear onDisable.
  const Vec3 position = transform_.position();
  const Quat rotation = transform_.rotation();
  runtime_.reparent(*this, newParent);
  transform_.setPositionAndRotation(position, rotation);
  runtime_.refresh(*this);
}

GameObject* GameObject::child(std::string_view name) const {
  for (const auto& c : children_)
    if (!c->destroyed_ && c->name_ == name) return c.get();
  return nullptr;
}

void GameObject::attach(std::shared_ptr<Behaviour> behaviour) {
  // Set before registering, because registration may call awake at once and refresh ignores a
  // behaviour without an object.
  behaviour->object_ = shared_from_this();
  behaviours_.push_back(behaviour);
  runtime_.registerBehaviour(behaviour);
}

void GameObject::removeChild(const GameObject& child) {
  std::erase_if(children_, [&](const auto& c) { return c.get() == &child; });
}

namespace {
template <class Notice>
void sendToEnabled(const std::vector<std::shared_ptr<Behaviour>>& behaviours, Notice notice) {
  // A notice may add behaviours, so the walk uses a copy; the check inside the loop skips one
  // disabled by an earlier notice.
  const auto snapshot = behaviours;
  for (const auto& b : snapshot)
    if (b->isActiveAndEnabled()) notice(*b);
}
}  // namespace

void GameObject::sendTriggerEnter(GameObject& other) {
  sendToEnabled(behaviours_, [&](Behaviour& b) { b.onTriggerEnter(other); });
}

void GameObject::sendTriggerExit(GameObject& other) {
  sendToEnabled(behaviours_, [&](Behaviour& b) { b.onTriggerExit(other); });
}

void GameObject::sendCollisionEnter(GameObject& other) {
  sendToEnabled(behaviours_, [&](Behaviour& b) { b.onCollisionEnter(other); });
}

}  // namespace plat
