// The runtime's waits: timed sequences waiting on a clock or a frame, and
// delayed calls, resumed in the order they waited.
#include "platform/core/runtime.h"

#include <algorithm>

namespace plat {

double Runtime::clockOf(WaitKind kind) const {
  switch (kind) {
    case WaitKind::realSeconds:
      return time_.realTime;
    case WaitKind::shownSeconds:
      return time_.shownTime;
    // Frame waits land here too; their computed end time is stored but never compared.
    default:
      return time_.time;
  }
}

void Runtime::addWait(std::shared_ptr<SequenceState> state, WaitKind kind, double seconds) {
  const double base = clockOf(kind);
  // A two-second wait begun at clock 10 ends at 12 on that same clock. The frame number keeps a
  // timed or next-frame wait from coming due in the frame it began, so even a wait of 0 seconds
  // resumes in a later frame.
  waits_.push_back({std::move(state), kind, base + seconds, time_.frameCount});
}

// Sequences resumed here may wait again; those new waits join after the ones
// still pending, so resumption order stays the order of waiting.
void Runtime::resumeDueWaits(bool endOfFrame) {
  std::vector<PendingWait> pending;
  // Takes the list away first, so a resumed sequence can call addWait without invalidating this
  // loop. Its new wait is not looked at until the next pass.
  pending.swap(waits_);
  std::vector<PendingWait> kept;
  for (auto& w : pending) {
    // Checked just before each turn, so a sequence stopped by one resumed earlier in this pass is
    // dropped rather than resumed.
    if (w.state->stopped || w.state->done) continue;
    bool due = false;
    if (endOfFrame) {
      due = w.kind == WaitKind::endOfFrame;
    } else if (w.kind != WaitKind::endOfFrame && time_.frameCount > w.frame) {
      // The epsilon lets a wait end on the intended frame when summed frame times fall a rounding
      // error short.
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
  // The due time is on the scaled clock, so it does not approach while that clock stands still. A
  // negative delay counts as 0.
  delayedCalls_.push_back(
      {owner.shared(), std::move(name), time_.time + std::max(0.0, delaySeconds), std::move(call)});
}

void Runtime::cancelDelayedCalls(const Behaviour& owner, const std::string& name) {
  std::erase_if(delayedCalls_, [&](const DelayedCall& c) {
    // An empty name matches every call of this owner. An owner that is gone locks to null and
    // matches nothing.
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
    // Drops the call, due or not, once its owner is gone or destroyed. The locked pointer keeps a
    // living owner in memory while its call runs.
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

}  // namespace plat
