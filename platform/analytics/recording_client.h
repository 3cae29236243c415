// The analytics client for tests: keeps every event and setting, and lets the
// test decide when the dependency check answers and with which status.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_client.h"

namespace plat::analytics {

class RecordingClient final : public AnalyticsClient {
 public:
  // When set, every check answers with it in the next frame; when empty, checks
  // wait for finishDependencyCheck.
  std::optional<DependencyStatus> automaticStatus = DependencyStatus::available;
  // Runs when a check starts, so a test can see what else had happened by then.
  std::function<void()> onCheckStarted;

  void checkAndFixDependencies(DependencyContinuation continuation) override;
  void setAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void setSessionTimeoutDuration(std::chrono::milliseconds timeout) override {
    sessionTimeout = timeout;
  }

  // Answers the oldest waiting check; its continuation runs in the next frame.
  // False when no check is waiting.
  bool finishDependencyCheck(DependencyStatus status);

  int checksStarted = 0;
  std::size_t checksWaiting() const { return waiting_.size(); }
  std::vector<std::string> events;
  std::optional<bool> collectionEnabled;
  std::optional<std::chrono::milliseconds> sessionTimeout;

 protected:
  void sendEvent(std::string_view name) override { events.emplace_back(name); }

 private:
  std::vector<DependencyContinuation> waiting_;
};

}  // namespace plat::analytics
