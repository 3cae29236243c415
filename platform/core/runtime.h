// The runtime: owns the scene objects, their behaviours, time, scenes and
// their loading, the wait list of timed sequences, delayed calls, the queue
// of work handed over from other threads, and the services its subsystems
// are reached through. One runtime is current at a time; game code reaches
// it through the static helpers (Time, Scenes, App).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/app_hold.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"
#include "platform/core/services.h"

namespace plat {

struct RuntimeConfig {
  double maxDeltaSeconds = 1.0 / 3.0;  // a long stall must not become one huge step
  double fixedStepSeconds = 0.02;
  int maxFixedStepsPerFrame = 8;
  int sceneLoadFrames = 6;  // frames an asynchronous load spends before it can activate
};

// A subsystem the frame calls at its fixed points (input, physics, drawing, store).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Before the clocks advance: the place to hold time (holdTime) for this frame.
  virtual void beginFrame() {}
  virtual void pollInput() {}
  // One fixed step of `seconds`; contacts are collected and dispatched after it.
  virtual void stepPhysics(double /*seconds*/) {}
  virtual void draw() {}
  virtual void endFrame() {}
};

struct TimeState {
  double deltaTime = 0.0;          // real frame time (capped) × time scale
  double unscaledDeltaTime = 0.0;  // real frame time (capped)
  double time = 0.0;               // scaled clock, read once per frame
  double realTime = 0.0;           // unscaled clock
  double shownTime = 0.0;          // unscaled clock that stands still while time is held
  double timeScale = 1.0;          // as the game set it, also while time is held
  std::uint64_t frameCount = 0;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  int sceneIndex() const { return sceneIndex_; }

 private:
  friend class Runtime;
  int sceneIndex_ = 0;
  int framesLoaded_ = 0;
  int framesNeeded_ = 0;
  double readyAtRealTime_ = 0.0;
  float progress_ = 0.0f;
  bool done_ = false;
};

using SceneBuilder = std::function<void(Runtime&)>;
using ObjectTemplate = std::function<Ref<GameObject>(Runtime&)>;

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // Destroys every object, persistent ones included, as the destructor does;
  // lets an owner shut the game down while the services it uses still exist.
  void destroyAllObjects();

  static Runtime& current();
  static bool hasCurrent();

  void frame(double realDeltaSeconds);

  const TimeState& time() const { return time_; }
  void setTimeScale(double scale);
  // While any cause holds it, scaled time stands still whatever the time scale;
  // the game may still set the scale, and the scale it set last runs once the
  // last hold ends. Takes effect when the next frame's clocks advance.
  void holdTime(AppHold cause, bool held);
  bool timeHeld() const { return timeHolds_ != 0; }
  const RuntimeConfig& config() const { return config_; }

  // Scenes, by index.
  void registerScene(int index, std::string name, SceneBuilder builder);
  bool hasScene(int index) const { return scenes_.contains(index); }
  std::shared_ptr<AsyncOperation> loadSceneAsync(int index);
  // Switches at the next frame's scene step.
  void loadScene(int index);
  // From now on every load (async or not) activates no sooner than this many
  // real seconds after it was asked for, so its loading panel can be seen.
  void setMinimumLoadSeconds(double realSeconds);
  // Builds a scene now, replacing the current one (start-up and tests).
  void openScene(int index);
  int activeScene() const { return activeScene_; }
  const std::string& activeSceneName() const;

  // Objects.
  Ref<GameObject> createObject(std::string name, GameObject* parent = nullptr);
  Ref<GameObject> instantiate(const ObjectTemplate& source, Vec3 positionWS, Quat rotationWS);
  void destroy(GameObject& object);
  void dontDestroyOnLoad(GameObject& object);
  bool isPersistentRoot(const GameObject& object) const;
  // Moves object under newParent (nullptr: to the roots of the scene it is in).
  void reparent(GameObject& object, GameObject* newParent);
  GameObject* find(std::string_view name) const;
  // Every live object, scene objects first then persistent ones, parents before children.
  std::vector<GameObject*> allObjects() const;
  template <class T>
  T* findObjectOfType() const {
    for (const auto& b : behaviours_)
      if (b->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // While a build scope is open, new behaviours wait; closing it wakes them in order.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& runtime);
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    ~BuildScope();

   private:
    Runtime& runtime_;
  };

  // Work handed over from any thread; runs in the next frame's queue step, in order.
  void postToMainThread(std::function<void()> work);

  void addSystem(FrameSystem& system);
  void removeSystem(FrameSystem& system);

  // Subsystems and state that live as long as the runtime.
  Services& services() { return services_; }
  const Services& services() const { return services_; }
  // State of the active scene (render settings, ...): dropped whenever a scene is built.
  Services& sceneServices() { return sceneServices_; }

  // Sends the application-quit notice to every live behaviour and ends the loop.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Used by Wait and Behaviour.
  void addWait(std::shared_ptr<SequenceState> state, WaitKind kind, double seconds);
  void addDelayedCall(Behaviour& owner, std::string name, double delaySeconds,
                      std::function<void()> call);
  void cancelDelayedCalls(const Behaviour& owner, const std::string& name);
  bool hasDelayedCall(const Behaviour& owner, const std::string& name) const;
  void registerBehaviour(const std::shared_ptr<Behaviour>& behaviour);
  // A behaviour ran a base hook that does nothing; it leaves that hook's list at the frame's end.
  void noteIdleHook() { idleHooksNoted_ = true; }
  void refresh(GameObject& object);
  void refresh(Behaviour& behaviour);

 private:
  struct PendingWait {
    std::shared_ptr<SequenceState> state;
    WaitKind kind;
    double until = 0.0;
    std::uint64_t frame = 0;
  };
  struct DelayedCall {
    std::weak_ptr<Behaviour> owner;
    std::string name;
    double due = 0.0;
    std::function<void()> call;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };

  void advanceClocks(double realDeltaSeconds);
  void switchScene();
  void runMainThreadQueue();
  void stepPhysics();
  void runFirstRunsAndUpdates();
  void resumeDueWaits(bool endOfFrame);
  double clockOf(WaitKind kind) const;
  void runDueDelayedCalls();
  void runLateUpdates();
  void compact();
  void pruneHookLists();
  void enlist(Behaviour& behaviour);
  // By index, without a copy: one added during the walk is called too, and
  // one removed is never called after.
  template <class Call>
  void eachSystem(Call call) {
    for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
  }
  void replaceScene(int index);
  void unloadSceneObjects();
  void destroyTree(GameObject& object);
  void wakePending();

  // Clocks are sums of frame times; a due time this close counts as reached.
  static constexpr double kTimeEpsilon = 1e-9;

  RuntimeConfig config_;
  TimeState time_;
  std::uint8_t timeHolds_ = 0;  // holdBit of each cause holding time
  double fixedAccumulator_ = 0.0;
  double minimumLoadSeconds_ = 0.0;

  std::map<int, SceneEntry> scenes_;
  int activeScene_ = -1;
  std::shared_ptr<AsyncOperation> pendingLoad_;

  std::vector<std::shared_ptr<GameObject>> sceneRoots_;
  std::vector<std::shared_ptr<GameObject>> persistentRoots_;
  std::vector<std::shared_ptr<Behaviour>> behaviours_;
  std::vector<std::weak_ptr<GameObject>> parentsToPrune_;  // of trees destroyed since compaction
  // The started behaviours whose hook may still do something, in registration
  // order, so a frame walks only those instead of every behaviour three times.
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  std::vector<Behaviour*> fixedUpdaters_;
  // Not yet awake, held back by an open build scope; it wakes them when it closes.
  std::vector<std::shared_ptr<Behaviour>> heldBack_;
  std::uint64_t nextBehaviourOrder_ = 0;
  int buildDepth_ = 0;
  bool needsCompaction_ = false;
  bool idleHooksNoted_ = false;
  // Some behaviour became enabled before its first run; until then the first-run walk is skipped.
  bool firstRunsPending_ = false;

  std::vector<PendingWait> waits_;
  std::vector<DelayedCall> delayedCalls_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> mainThreadQueue_;

  std::vector<FrameSystem*> systems_;
  Services services_;
  Services sceneServices_;
  bool quitRequested_ = false;
};

// Static access to the current runtime's clock, for game code.
struct Time {
  static double deltaTime() { return Runtime::current().time().deltaTime; }
  static double unscaledDeltaTime() { return Runtime::current().time().unscaledDeltaTime; }
  static double time() { return Runtime::current().time().time; }
  static double realTime() { return Runtime::current().time().realTime; }
  static double timeScale() { return Runtime::current().time().timeScale; }
  static void setTimeScale(double scale) { Runtime::current().setTimeScale(scale); }
  static std::uint64_t frameCount() { return Runtime::current().time().frameCount; }
};

}  // namespace plat
