// The runtime's objects and behaviours: creating, moving and destroying them,
// waking behaviours in order, and dropping what was destroyed after a frame.
#include "platform/core/runtime.h"

#include <algorithm>

#include "platform/core/log.h"

namespace plat {

namespace {

bool removeFrom(std::vector<std::shared_ptr<GameObject>>& list, const GameObject& object) {
  const auto before = list.size();
  std::erase_if(list, [&](const auto& o) { return o.get() == &object; });
  return list.size() != before;
}

void collectTree(GameObject& object, std::vector<GameObject*>& out) {
  if (object.isDestroyed()) return;
  out.push_back(&object);
  for (const auto& c : object.children()) collectTree(*c, out);
}

}  // namespace

Ref<GameObject> Runtime::createObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  if (parent) {
    object->parent_ = parent->weak_from_this();
    object->parentObject_ = parent;
    parent->children_.push_back(object);
  } else {
    sceneRoots_.push_back(object);
  }
  return object;
}

Ref<GameObject> Runtime::instantiate(const ObjectTemplate& source, Vec3 positionWS,
                                     Quat rotationWS) {
  BuildScope build(*this);
  Ref<GameObject> object = source(*this);
  if (object) object->transform().setPositionAndRotation(positionWS, rotationWS);
  return object;
}

void Runtime::destroy(GameObject& object) {
  if (object.isDestroyed()) return;
  destroyTree(object);
}

// Marks the whole tree first, so references into it read as none while its
// behaviours hear onDisable (all of them) and then onDestroy.
void Runtime::destroyTree(GameObject& object) {
  std::vector<GameObject*> tree;
  collectTree(object, tree);
  if (tree.empty()) return;
  if (GameObject* parent = object.parent()) parentsToPrune_.push_back(parent->weak_from_this());
  for (GameObject* o : tree) o->destroyed_ = true;
  for (GameObject* o : tree) {
    for (const auto& b : std::vector(o->behaviours_)) {
      if (!b->notifiedEnabled_) continue;
      b->notifiedEnabled_ = false;
      b->stopAllSequences();
      b->onDisable();
    }
  }
  for (GameObject* o : tree) {
    for (const auto& b : std::vector(o->behaviours_)) {
      b->stopAllSequences();
      if (b->awoken_ && !b->destroyed_) b->onDestroy();
      b->destroyed_ = true;
    }
  }
  needsCompaction_ = true;
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  if (root->parent()) {
    Log::warning("only root objects survive scene loads; keeping the root of " + object.name());
    while (root->parent()) root = root->parent();
  }
  for (const auto& r : sceneRoots_) {
    if (r.get() != root) continue;
    persistentRoots_.push_back(r);
    removeFrom(sceneRoots_, *root);
    return;
  }
}

bool Runtime::isPersistentRoot(const GameObject& object) const {
  return std::any_of(persistentRoots_.begin(), persistentRoots_.end(),
                     [&](const auto& r) { return r.get() == &object; });
}

void Runtime::reparent(GameObject& object, GameObject* newParent) {
  auto self = object.shared_from_this();
  const bool wasPersistent = object.isPersistent();
  if (GameObject* old = object.parent()) {
    old->removeChild(object);
  } else if (!removeFrom(sceneRoots_, object)) {
    removeFrom(persistentRoots_, object);
  }
  object.parent_.reset();
  object.parentObject_ = newParent;
  if (newParent) {
    object.parent_ = newParent->weak_from_this();
    newParent->children_.push_back(self);
    if (object.isDestroyed()) parentsToPrune_.push_back(object.parent_);
  } else {
    (wasPersistent ? persistentRoots_ : sceneRoots_).push_back(self);
  }
}

GameObject* Runtime::find(std::string_view name) const {
  for (GameObject* o : allObjects())
    if (o->name() == name && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> Runtime::allObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : sceneRoots_) collectTree(*r, out);
  for (const auto& r : persistentRoots_) collectTree(*r, out);
  return out;
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime_(runtime) {
  ++runtime_.buildDepth_;
}

Runtime::BuildScope::~BuildScope() {
  if (--runtime_.buildDepth_ == 0) runtime_.wakePending();
}

void Runtime::registerBehaviour(const std::shared_ptr<Behaviour>& behaviour) {
  behaviour->order_ = nextBehaviourOrder_++;
  behaviours_.push_back(behaviour);
  refresh(*behaviour);
}

// Only the behaviours a build held back are looked at, in registration order,
// so instantiating one object does not walk every behaviour of the scene.
void Runtime::wakePending() {
  auto held = std::move(heldBack_);
  heldBack_.clear();
  const auto byOrder = [](const auto& x, const auto& y) { return x->order_ < y->order_; };
  if (!std::ranges::is_sorted(held, byOrder)) std::ranges::stable_sort(held, byOrder);
  held.erase(std::unique(held.begin(), held.end()), held.end());
  for (const auto& b : held)
    if (!b->awoken_) refresh(*b);
}

void Runtime::refresh(GameObject& object) {
  for (const auto& b : std::vector(object.behaviours_)) refresh(*b);
  for (const auto& c : std::vector(object.children_)) refresh(*c);
}

// Brings one behaviour's notices in line with its object's state. awake may
// deactivate its own object, so the state is read again after it.
void Runtime::refresh(Behaviour& b) {
  if (b.destroyed_ || !b.object_) return;
  if (buildDepth_ > 0 && !b.awoken_) {
    heldBack_.push_back(b.shared());
    return;
  }
  if (!b.awoken_ && b.object_->activeInHierarchy()) {
    b.awoken_ = true;
    b.awake();
  }
  const bool on = b.awoken_ && b.enabled_ && !b.destroyed_ && b.object_->activeInHierarchy();
  if (on && !b.notifiedEnabled_) {
    b.notifiedEnabled_ = true;
    if (!b.started_) firstRunsPending_ = true;
    b.onEnable();
  } else if (!on && b.notifiedEnabled_) {
    b.notifiedEnabled_ = false;
    b.stopAllSequences();
    b.onDisable();
  }
}

namespace {
// Drops destroyed objects from a child or root list, breaking the
// object-behaviour links of each so nothing keeps the other alive in a cycle.
void pruneDestroyed(std::vector<std::shared_ptr<GameObject>>& list,
                    std::vector<std::shared_ptr<GameObject>>& released) {
  for (auto& o : list) {
    if (o->isDestroyed()) released.push_back(o);
  }
  std::erase_if(list, [](const auto& o) { return o->isDestroyed(); });
}
}  // namespace

void Runtime::compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  std::vector<std::shared_ptr<GameObject>> released;
  pruneDestroyed(sceneRoots_, released);
  pruneDestroyed(persistentRoots_, released);
  // Only the parent of a destroyed tree holds it; a parent destroyed as well
  // lets go of its children when it is released below.
  for (const auto& weak : parentsToPrune_)
    if (const auto parent = weak.lock(); parent && !parent->isDestroyed())
      pruneDestroyed(parent->children_, released);
  parentsToPrune_.clear();
  while (!released.empty()) {
    auto o = std::move(released.back());
    released.pop_back();
    for (auto& c : o->children_) released.push_back(c);
    o->children_.clear();
    o->behaviours_.clear();
  }
  pruneHookLists();
  std::erase_if(behaviours_, [](const auto& b) { return b->destroyed_; });
}

void Runtime::pruneHookLists() {
  idleHooksNoted_ = false;
  const auto prune = [](std::vector<Behaviour*>& list, std::uint8_t idle) {
    std::erase_if(list,
                  [idle](const Behaviour* b) { return b->destroyed_ || (b->idleHooks_ & idle); });
  };
  prune(updaters_, Behaviour::kIdleUpdate);
  prune(lateUpdaters_, Behaviour::kIdleLateUpdate);
  prune(fixedUpdaters_, Behaviour::kIdleFixedUpdate);
}

}  // namespace plat
