/*
 * Raises each immediate list inside its life-cycle call and starts the delayed ones as sequences.
 */
#include "shell/OmniMessege.h"

void OmniMessege::onEnable() {
  events.onEnable.invoke();
  startSequence(raiseAfterDelay(delayedOnEnable));
}

void OmniMessege::start() {
  events.onStart.invoke();
  startSequence(raiseAfterDelay(delayedOnStart));
}

void OmniMessege::onDisable() {
  events.onDisable.invoke();
}

void OmniMessege::onDestroy() {
  events.onDestroy.invoke();
}

// Holds a reference across the wait; both callers pass members of the behaviour.
plat::Sequence OmniMessege::raiseAfterDelay(const DelayedEvent& delayed) {
  co_await plat::seconds(delayed.delay);
  delayed.delayedEvent.invoke();
}
