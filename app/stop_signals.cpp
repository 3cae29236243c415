#include "app/stop_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace app {
namespace {

std::atomic<int> stopSignals{0};
static_assert(std::atomic<int>::is_always_lock_free, "touched from a signal handler");

// Only async-signal-safe calls here: the game notices the first signal at its
// next frame; the second one, from someone tired of waiting, exits as a
// signal's default would.
void onStopSignal(int signal) {
  if (stopSignals.fetch_add(1) > 0) _exit(128 + signal);
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() {
  return stopSignals.load() > 0;
}

}  // namespace app
