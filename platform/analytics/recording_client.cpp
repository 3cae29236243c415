/*
 * Queues continuations and answers them oldest first, posting each to the main thread instead of
 * calling it in place.
 */
#include "platform/analytics/recording_client.h"

#include "platform/core/runtime.h"

namespace plat::analytics {

void RecordingClient::checkAndFixDependencies(DependencyContinuation continuation) {
  ++checksStarted;
  // Runs before the continuation is queued, so the hook sees checksStarted raised but
  // checksWaiting() still without this check.
  if (onCheckStarted) onCheckStarted();
  waiting_.push_back(std::move(continuation));
  if (automaticStatus) finishDependencyCheck(*automaticStatus);
}

bool RecordingClient::finishDependencyCheck(DependencyStatus status) {
  if (waiting_.empty()) return false;
  DependencyContinuation continuation = std::move(waiting_.front());
  waiting_.erase(waiting_.begin());
  Runtime::current().postToMainThread(
      [continuation = std::move(continuation), status] { continuation(status); });
  return true;
}

}  // namespace plat::analytics
