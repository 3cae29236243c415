/*
 * Runs timed sequences: a wait records the suspended frame and queues its state, and resuming that
 * state continues there until the next wait or the end.
 */
#include "platform/core/sequence.h"

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace plat {

SequenceState::~SequenceState() {
  destroyFrames();
}

void SequenceState::destroyFrames() {
  if (!root) return;
  const std::coroutine_handle<> frames = root;
  // Cleared first so a re-entrant call returns at once.
  root = {};
  current = {};
  frames.destroy();  // destroys nested sequences with it
}

void SequenceState::resume(const std::shared_ptr<SequenceState>& state) {
  if (state->stopped || state->done || !state->current) return;
  state->running = true;
  state->current.resume();
  state->running = false;
  // Frames may be destroyed only while suspended, so a stop during the resume waits until here.
  if (state->stopped) state->destroyFrames();
  if (state->done && state->owner) state->owner->forgetSequence(state.get());
}

// Swallowing the exception ends the sequence normally, so one awaiting it continues.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("timed sequence failed: ") + e.what());
  } catch (...) {
    Log::error("timed sequence failed with an unknown error");
  }
}

void Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  SequenceState* state = h.promise().state;
  state->current = h;
  Runtime::current().addWait(state->shared_from_this(), kind, seconds);
}

}  // namespace plat
