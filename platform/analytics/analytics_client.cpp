/*
 * Holds what analytics clients have in common: logging that journals an event before sending it,
 * the lists of token and message handlers, and the pointer to the client in use. handlersMutex_
 * covers both lists. Analytics::use has to come before Analytics::client, while inUse may be asked
 * earlier and then returns null.
 */
#include "platform/analytics/analytics_client.h"

#include <cassert>

#include "platform/analytics/event_journal.h"

namespace plat::analytics {
namespace {

AnalyticsClient* clientInUse = nullptr;

// The copy is complete before the lock is released, so a handler added during a raise is first
// called by the next one.
template <class Handler>
std::vector<Handler> copyUnderLock(std::mutex& mutex, const std::vector<Handler>& handlers) {
  std::lock_guard lock(mutex);
  return handlers;
}

}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::available:
      return "available";
    case DependencyStatus::unavailableDisabled:
      return "unavailableDisabled";
    case DependencyStatus::unavailableInvalid:
      return "unavailableInvalid";
    case DependencyStatus::unavailableMissing:
      return "unavailableMissing";
    case DependencyStatus::unavailablePermission:
      return "unavailablePermission";
    case DependencyStatus::unavailableUpdaterequired:
      return "unavailableUpdaterequired";
    case DependencyStatus::unavailableUpdating:
      return "unavailableUpdating";
    case DependencyStatus::unavailableOther:
      return "unavailableOther";
  }
  // Reached only by a value that matches none of the cases above.
  return "unavailableOther";
}

void AnalyticsClient::logEvent(std::string_view name) {
  EventJournal::append(name);
  sendEvent(name);
}

void AnalyticsClient::addTokenReceived(TokenHandler handler) {
  std::lock_guard lock(handlersMutex_);
  tokenHandlers_.push_back(std::move(handler));
}

void AnalyticsClient::addMessageReceived(MessageHandler handler) {
  std::lock_guard lock(handlersMutex_);
  messageHandlers_.push_back(std::move(handler));
}

// Handlers are called outside the lock so that one may subscribe another.
void AnalyticsClient::raiseTokenReceived(const TokenReceivedArgs& args) {
  for (const auto& handler : copyUnderLock(handlersMutex_, tokenHandlers_)) handler(*this, args);
}

void AnalyticsClient::raiseMessageReceived(const MessageReceivedArgs& args) {
  for (const auto& handler : copyUnderLock(handlersMutex_, messageHandlers_)) handler(*this, args);
}

void Analytics::use(AnalyticsClient* client) {
  // Not owned: the caller keeps the client alive for as long as it is set here.
  clientInUse = client;
}
AnalyticsClient* Analytics::inUse() {
  return clientInUse;
}
AnalyticsClient& Analytics::client() {
  // Code that cannot be sure a client is set asks inUse() first.
  assert(clientInUse && "analytics used before a client was set with Analytics::use");
  return *clientInUse;
}

}  // namespace plat::analytics
