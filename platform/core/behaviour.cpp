/*
 * Keeps a behaviour's timed sequences itself and hands enabling, idle hooks and delayed calls to
 * its object's runtime. Each sequence state is shared and points back to its owner until stopping
 * clears that pointer.
 */
#include "platform/core/behaviour.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace plat {

Behaviour::~Behaviour() {
  stopAllSequences();
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before the behaviour is attached there is no runtime to tell, so only the flag changes.
  if (object_) object_->runtime().refresh(*this);
}

void Behaviour::markIdle(IdleHook hook) {
  idleHooks_ |= hook;
  object_->runtime().noteIdleHook();
}

void Behaviour::startSequence(Sequence sequence) {
  if (!notifiedEnabled_) {
    Log::warning("a timed sequence cannot start on an inactive or disabled behaviour");
    return;
  }
  auto state = std::make_shared<SequenceState>();
  const auto handle = sequence.release();
  handle.promise().state = state.get();
  state->root = handle;
  state->current = handle;
  state->owner = this;
  // Listed before the first resume, so that code run by it can already stop the sequence.
  sequences_.push_back(state);
  SequenceState::resume(state);
}

void Behaviour::stopAllSequences() {
  std::vector<std::shared_ptr<SequenceState>> stopping;
  // Emptying the member first keeps this loop valid if destroying a frame reaches sequences_
  // again.
  stopping.swap(sequences_);
  for (const auto& state : stopping) {
    state->stopped = true;
    state->owner = nullptr;
    // A running sequence may be the caller, so its frames must not be destroyed under it.
    if (!state->running) state->destroyFrames();
  }
}

void Behaviour::forgetSequence(const SequenceState* state) {
  std::erase_if(sequences_, [state](const auto& s) { return s.get() == state; });
}

void Behaviour::invoke(std::string name, double delaySeconds, std::function<void()> call) {
  object_->runtime().addDelayedCall(*this, std::move(name), delaySeconds, std::move(call));
}

void Behaviour::cancelInvoke(const std::string& name) {
  object_->runtime().cancelDelayedCalls(*this, name);
}

bool Behaviour::isInvoking(const std::string& name) const {
  return object_->runtime().hasDelayedCall(*this, name);
}

}  // namespace plat
