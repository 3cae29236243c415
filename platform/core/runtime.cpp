#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/log.h"

namespace plat {
namespace {

Runtime* currentRuntime = nullptr;
constexpr double kTimeEpsilon = 1e-9;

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

Runtime::Runtime(RuntimeConfig config) : config_(config) {
  assert(!currentRuntime && "only one runtime may be current");
  currentRuntime = this;
}

Runtime::~Runtime() {
  destroyAllObjects();
  currentRuntime = nullptr;
}

void Runtime::destroyAllObjects() {
  for (const auto& root : std::vector(sceneRoots_)) destroyTree(*root);
  for (const auto& root : std::vector(persistentRoots_)) destroyTree(*root);
  compact();
  waits_.clear();
  delayedCalls_.clear();
}

Runtime& Runtime::current() {
  assert(currentRuntime && "no runtime is current");
  return *currentRuntime;
}

bool Runtime::hasCurrent() {
  return currentRuntime != nullptr;
}

/// One frame, in this order:
///  0. begin: what holds time from outside (a full-screen ad over the game)
///     says so before the clocks advance, so a hold covers this very frame;
///  1. input: window events, pointer and keys, UI hit-testing; button handlers run here,
///     so what a press changes is seen by the rest of the frame;
///  2. scene switch: a finished load replaces the scene before anything else touches it;
///  3. main-thread queue: callbacks handed over by other threads, before game logic;
///  4. physics: fixed steps of scaled time, each followed by its trigger and collision
///     notices, so updates see this frame's contacts;
///  5. first runs, then every-frame calls, in object order;
///  6. timed sequences and delayed calls that are due;
///  7. late calls (cameras follow what moved in 5 and 6);
///  8. draw, then end-of-frame waits; then the store commits the frame's writes.
/// Objects destroyed during the frame leave the lists at its end, never mid-walk,
/// so the walks below may hold plain pointers to behaviours.
/// tests/platform/physics/frame_order_test.cpp pins this order.
void Runtime::frame(double realDeltaSeconds) {
  eachSystem([](FrameSystem& s) { s.beginFrame(); });
  advanceClocks(realDeltaSeconds);
  eachSystem([](FrameSystem& s) { s.pollInput(); });
  switchScene();
  runMainThreadQueue();
  stepPhysics();
  runFirstRunsAndUpdates();
  resumeDueWaits(false);
  runDueDelayedCalls();
  runLateUpdates();
  eachSystem([](FrameSystem& s) { s.draw(); });
  resumeDueWaits(true);
  eachSystem([](FrameSystem& s) { s.endFrame(); });
  compact();
  if (idleHooksNoted_) pruneHookLists();
}

void Runtime::advanceClocks(double realDeltaSeconds) {
  const double real = std::isfinite(realDeltaSeconds)
                          ? std::clamp(realDeltaSeconds, 0.0, config_.maxDeltaSeconds)
                          : 0.0;
  time_.unscaledDeltaTime = real;
  time_.deltaTime = timeHeld() ? 0.0 : real * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += real;
  if (!timeHeld()) time_.shownTime += real;
  ++time_.frameCount;
}

void Runtime::setTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0.0) {
    Log::warning("time scale must be a finite number >= 0; using 0");
    scale = 0.0;
  }
  time_.timeScale = scale;
}

void Runtime::holdTime(AppHold cause, bool held) {
  if (held)
    timeHolds_ |= holdBit(cause);
  else
    timeHolds_ &= static_cast<std::uint8_t>(~holdBit(cause));
}

void Runtime::registerScene(int index, std::string name, SceneBuilder builder) {
  scenes_[index] = SceneEntry{std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> Runtime::loadSceneAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex_ = index;
  op->framesNeeded_ = config_.sceneLoadFrames;
  op->readyAtRealTime_ = time_.realTime + minimumLoadSeconds_;
  if (!hasScene(index)) {
    Log::error("scene " + std::to_string(index) + " is not registered; the load is ignored");
    return op;
  }
  if (pendingLoad_) Log::warning("a scene load replaces one still in progress");
  pendingLoad_ = op;
  return op;
}

void Runtime::loadScene(int index) {
  if (auto op = loadSceneAsync(index); pendingLoad_ == op) op->framesNeeded_ = 0;
}

void Runtime::setMinimumLoadSeconds(double realSeconds) {
  minimumLoadSeconds_ = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0) : 0.0;
}

void Runtime::openScene(int index) {
  if (!hasScene(index)) {
    Log::error("scene " + std::to_string(index) + " is not registered");
    return;
  }
  replaceScene(index);
}

const std::string& Runtime::activeSceneName() const {
  static const std::string none;
  const auto it = scenes_.find(activeScene_);
  return it == scenes_.end() ? none : it->second.name;
}

void Runtime::switchScene() {
  if (!pendingLoad_) return;
  AsyncOperation& op = *pendingLoad_;
  if (op.framesLoaded_ < op.framesNeeded_) ++op.framesLoaded_;
  const float loaded = op.framesNeeded_ == 0 ? 1.0f
                                             : static_cast<float>(op.framesLoaded_) /
                                                   static_cast<float>(op.framesNeeded_);
  op.progress_ = 0.9f * loaded;
  if (op.framesLoaded_ < op.framesNeeded_ || time_.realTime < op.readyAtRealTime_ ||
      !op.allowSceneActivation)
    return;
  const auto finished = pendingLoad_;
  pendingLoad_.reset();
  replaceScene(finished->sceneIndex_);
  finished->progress_ = 1.0f;
  finished->done_ = true;
}

void Runtime::replaceScene(int index) {
  unloadSceneObjects();
  sceneServices_.clear();
  activeScene_ = index;
  BuildScope build(*this);
  scenes_.at(index).builder(*this);
}

void Runtime::unloadSceneObjects() {
  for (const auto& root : std::vector(sceneRoots_)) destroyTree(*root);
  compact();
}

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

void Runtime::postToMainThread(std::function<void()> work) {
  std::lock_guard lock(queueMutex_);
  mainThreadQueue_.push_back(std::move(work));
}

void Runtime::runMainThreadQueue() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(queueMutex_);
    work.swap(mainThreadQueue_);
  }
  for (auto& w : work) w();
}

void Runtime::addSystem(FrameSystem& system) {
  systems_.push_back(&system);
}

void Runtime::removeSystem(FrameSystem& system) {
  std::erase(systems_, &system);
}

void Runtime::stepPhysics() {
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= config_.fixedStepSeconds) {
    if (steps == config_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
      break;
    }
    for (std::size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
      Behaviour* const b = fixedUpdaters_[i];
      if (b->notifiedEnabled_ && b->started_) b->fixedUpdate();
    }
    eachSystem([this](FrameSystem& s) { s.stepPhysics(config_.fixedStepSeconds); });
    fixedAccumulator_ -= config_.fixedStepSeconds;
    ++steps;
  }
}

// First runs use a growing bound: an object instantiated by a first run gets
// its own first run in the same pass. One enabled behind the walk waits for
// the next frame's pass. Updates run only for behaviours that were there
// when the walk began.
void Runtime::runFirstRunsAndUpdates() {
  if (firstRunsPending_) {
    firstRunsPending_ = false;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* const b = behaviours_[i].get();
      if (b->notifiedEnabled_ && !b->started_) {
        b->started_ = true;
        enlist(*b);
        b->start();
      }
    }
  }
  for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
    Behaviour* const b = updaters_[i];
    if (b->notifiedEnabled_ && b->started_) b->update();
  }
}

// A behaviour joins the hook lists at its first run, in registration order,
// so the walks never visit behaviours that have not started.
void Runtime::enlist(Behaviour& b) {
  const auto byOrder = [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; };
  for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_})
    list->insert(std::upper_bound(list->begin(), list->end(), &b, byOrder), &b);
}

void Runtime::runLateUpdates() {
  for (std::size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
    Behaviour* const b = lateUpdaters_[i];
    if (b->notifiedEnabled_ && b->started_) b->lateUpdate();
  }
}

double Runtime::clockOf(WaitKind kind) const {
  switch (kind) {
    case WaitKind::realSeconds:
      return time_.realTime;
    case WaitKind::shownSeconds:
      return time_.shownTime;
    default:
      return time_.time;
  }
}

void Runtime::addWait(std::shared_ptr<SequenceState> state, WaitKind kind, double seconds) {
  const double base = clockOf(kind);
  waits_.push_back({std::move(state), kind, base + seconds, time_.frameCount});
}

// Sequences resumed here may wait again; those new waits join after the ones
// still pending, so resumption order stays the order of waiting.
void Runtime::resumeDueWaits(bool endOfFrame) {
  std::vector<PendingWait> pending;
  pending.swap(waits_);
  std::vector<PendingWait> kept;
  for (auto& w : pending) {
    if (w.state->stopped || w.state->done) continue;
    bool due = false;
    if (endOfFrame) {
      due = w.kind == WaitKind::endOfFrame;
    } else if (w.kind != WaitKind::endOfFrame && time_.frameCount > w.frame) {
      due = w.kind == WaitKind::nextFrame || clockOf(w.kind) + kTimeEpsilon >= w.until;
    }
    if (due) {
      SequenceState::resume(w.state);
    } else {
      kept.push_back(std::move(w));
    }
  }
  kept.insert(kept.end(), std::make_move_iterator(waits_.begin()),
              std::make_move_iterator(waits_.end()));
  waits_ = std::move(kept);
}

void Runtime::addDelayedCall(Behaviour& owner, std::string name, double delaySeconds,
                             std::function<void()> call) {
  delayedCalls_.push_back(
      {owner.shared(), std::move(name), time_.time + std::max(0.0, delaySeconds), std::move(call)});
}

void Runtime::cancelDelayedCalls(const Behaviour& owner, const std::string& name) {
  std::erase_if(delayedCalls_, [&](const DelayedCall& c) {
    return c.owner.lock().get() == &owner && (name.empty() || c.name == name);
  });
}

bool Runtime::hasDelayedCall(const Behaviour& owner, const std::string& name) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& c) {
    return c.owner.lock().get() == &owner && (name.empty() || c.name == name);
  });
}

void Runtime::runDueDelayedCalls() {
  std::vector<DelayedCall> pending;
  pending.swap(delayedCalls_);
  std::vector<DelayedCall> kept;
  for (auto& c : pending) {
    const auto owner = c.owner.lock();
    if (!owner || owner->isDestroyed()) continue;
    if (time_.time + kTimeEpsilon >= c.due) {
      c.call();
    } else {
      kept.push_back(std::move(c));
    }
  }
  kept.insert(kept.end(), std::make_move_iterator(delayedCalls_.begin()),
              std::make_move_iterator(delayedCalls_.end()));
  delayedCalls_ = std::move(kept);
}

void Runtime::quit() {
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* const b = behaviours_[i].get();
    if (b->awoken_ && !b->destroyed_) b->onApplicationQuit();
  }
  quitRequested_ = true;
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
