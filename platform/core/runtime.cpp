// The runtime itself: the current one, its frame loop, time and time scale,
// the systems it calls, the work handed over from other threads, and quitting.
#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/log.h"

namespace plat {
namespace {

Runtime* currentRuntime = nullptr;

}  // namespace

Runtime::Runtime(RuntimeConfig config) : config_(config) {
  assert(!currentRuntime && "only one runtime may be current");
  currentRuntime = this;
}

Runtime::~Runtime() {
  // Runs while this runtime is still current, since onDisable and onDestroy handlers may call
  // Runtime::current().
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

void Runtime::postToMainThread(std::function<void()> work) {
  std::lock_guard lock(queueMutex_);
  mainThreadQueue_.push_back(std::move(work));
}

void Runtime::runMainThreadQueue() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(queueMutex_);
    // Swapped out under the lock and run without it, so a callback may post more work without
    // deadlock; that work runs next frame.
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

void Runtime::quit() {
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* const b = behaviours_[i].get();
    // Disabled behaviours are told too, as long as they once woke.
    if (b->awoken_ && !b->destroyed_) b->onApplicationQuit();
  }
  quitRequested_ = true;
}

}  // namespace plat
