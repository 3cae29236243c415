// The analytics and push-messaging client as game code sees it: a dependency
// check whose continuation runs on the main thread, the collection switch, the
// session time-out, events logged by name, and the messaging events.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat::analytics {

// One member for available, the others say why the client cannot be used.
enum class DependencyStatus {
  available,
  unavailableDisabled,
  unavailableInvalid,
  unavailableMissing,
  unavailablePermission,
  unavailableUpdaterequired,
  unavailableUpdating,
  unavailableOther,
};

// The member's own name, as written in logs.
std::string_view dependencyStatusName(DependencyStatus status);

struct TokenReceivedArgs {
  std::string token;
};

struct MessageReceivedArgs {
  std::string from;
  std::string body;
};

class AnalyticsClient {
 public:
  using DependencyContinuation = std::function<void(DependencyStatus)>;
  using TokenHandler = std::function<void(AnalyticsClient& sender, const TokenReceivedArgs&)>;
  using MessageHandler = std::function<void(AnalyticsClient& sender, const MessageReceivedArgs&)>;

  AnalyticsClient() = default;
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;
  virtual ~AnalyticsClient() = default;

  // Checks (and where it can, repairs) what the client needs; `continuation`
  // gets the status on the main thread, in a later frame. Main thread.
  virtual void checkAndFixDependencies(DependencyContinuation continuation) = 0;
  virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void setSessionTimeoutDuration(std::chrono::milliseconds timeout) = 0;

  // Every event handed to any client is also appended to the EventJournal. Main thread.
  void logEvent(std::string_view name);

  // Messaging events may be raised from any thread; handlers are never removed.
  void addTokenReceived(TokenHandler handler);
  void addMessageReceived(MessageHandler handler);
  void raiseTokenReceived(const TokenReceivedArgs& args);
  void raiseMessageReceived(const MessageReceivedArgs& args);

 protected:
  virtual void sendEvent(std::string_view name) = 0;

 private:
  std::mutex handlersMutex_;
  std::vector<TokenHandler> tokenHandlers_;
  std::vector<MessageHandler> messageHandlers_;
};

// The client game code reaches: the current runtime's, which its owner (the
// application or a test) provided (`services().provide<AnalyticsClient>`).
class Analytics {
 public:
  static AnalyticsClient* inUse();
  static AnalyticsClient& client();
};

}  // namespace plat::analytics
