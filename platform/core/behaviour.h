// The behaviour base class and its life-cycle contract.
//
// For a behaviour whose object is active in hierarchy:
//   awake      once, when the object is created or first becomes active;
//   onEnable   each time it becomes enabled and its object active;
//   start      once, before its first update (in the frame's first-run step);
//   update / lateUpdate   once per frame; fixedUpdate once per physics step;
//   onDisable  when it is disabled or its object deactivated (its sequences stop);
//   onDisable, then onDestroy   when its object is destroyed or its scene unloads;
//   onApplicationQuit   to every live behaviour when the application quits.
// The base update, lateUpdate and fixedUpdate do nothing; once one of them has
// run, the runtime stops calling that hook on that behaviour.
// A scene's builder (and an instantiated template) creates all its objects
// first; only then do their awake and onEnable run, so every awake and enable
// of a scene comes before any start. A behaviour added outside a build wakes at once.
// A destroyed behaviour reads as destroyed at once; its memory stays valid
// while something still holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

namespace plat {

class Behaviour : public std::enable_shared_from_this<Behaviour> {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour();

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return notifiedEnabled_; }
  bool isDestroyed() const { return destroyed_; }

  // Runs the sequence at once up to its first wait. Ignored (with a warning)
  // while the behaviour is not active and enabled.
  void startSequence(Sequence sequence);
  void stopAllSequences();
  std::size_t runningSequenceCount() const { return sequences_.size(); }

  // Delayed call in scaled time; dropped if the behaviour is destroyed first.
  void invoke(std::string name, double delaySeconds, std::function<void()> call);
  void cancelInvoke(const std::string& name);
  bool isInvoking(const std::string& name) const;

  std::shared_ptr<Behaviour> shared() { return shared_from_this(); }
  std::weak_ptr<const Behaviour> weakSelf() const { return weak_from_this(); }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() { markIdle(kIdleUpdate); }
  virtual void lateUpdate() { markIdle(kIdleLateUpdate); }
  virtual void fixedUpdate() { markIdle(kIdleFixedUpdate); }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  virtual void onTriggerEnter(GameObject&) {}
  virtual void onTriggerExit(GameObject&) {}
  virtual void onCollisionEnter(GameObject&) {}

 private:
  friend class Runtime;
  friend class GameObject;
  friend struct SequenceState;
  void forgetSequence(const SequenceState* state);
  enum IdleHook : std::uint8_t { kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleFixedUpdate = 4 };
  void markIdle(IdleHook hook);

  std::shared_ptr<GameObject> object_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool notifiedEnabled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::uint8_t idleHooks_ = 0;
  std::uint64_t order_ = 0;  // registration order, which the frame's walks keep
  std::vector<std::shared_ptr<SequenceState>> sequences_;
};

}  // namespace plat
