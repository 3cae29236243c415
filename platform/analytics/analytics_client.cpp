/*
 * Journals and forwards events, keeps the messaging handlers, and finds the client through the
 * current runtime. Subscribing and raising share a mutex per client, held only while a handler
 * list is changed or copied.
 */
#include "platform/analytics/analytics_client.h"

#include <cassert>

#include "platform/analytics/event_journal.h"
#include "platform/core/runtime.h"

namespace plat::analytics {
namespace {

template <class Handler>
std::vector<Handler> copyUnderLock(std::mutex& mutex, const std::vector<Handler>& handlers) {
  std::lock_guard lock(mutex);
  // The result is copied before the guard is destroyed, so the whole copy is made under the lock.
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
  // Reached only by a value that matches no enumerator; without a default case, compilers can warn
  // about a status left unnamed.
  return "unavailableOther";
}

void AnalyticsClient::logEvent(std::string_view name) {
  // Journalled first, so the entry is already made when sendEvent runs, even if that throws.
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
  // The loop keeps the copy alive until it ends; a handler added meanwhile is first called at the
  // next raise.
  for (const auto& handler : copyUnderLock(handlersMutex_, tokenHandlers_)) handler(*this, args);
}

void AnalyticsClient::raiseMessageReceived(const MessageReceivedArgs& args) {
  for (const auto& handler : copyUnderLock(handlersMutex_, messageHandlers_)) handler(*this, args);
}

AnalyticsClient* Analytics::inUse() {
  // Checks hasCurrent first, so current() is asked for only when a runtime exists.
  return Runtime::hasCurrent() ? Runtime::current().services().find<AnalyticsClient>() : nullptr;
}
AnalyticsClient& Analytics::client() {
  AnalyticsClient* inUse = Analytics::inUse();
  assert(inUse && "analytics used before the runtime was given a client");
  return *inUse;
}

}  // namespace plat::analytics
