/*
 * Keeps one process-wide list of event names behind one mutex, held for the whole of each
 * function, so readers get copies that later appends cannot disturb.
 */
#include "platform/analytics/event_journal.h"

#include <mutex>

namespace plat::analytics {
namespace {

std::mutex journalMutex;
std::vector<std::string> journalNames;

}  // namespace

void EventJournal::append(std::string_view name) {
  std::lock_guard lock(journalMutex);
  journalNames.emplace_back(name);
}

std::vector<std::string> EventJournal::namesSince(std::size_t from) {
  std::lock_guard lock(journalMutex);
  // Stops a start index past the end from forming an invalid iterator below.
  if (from >= journalNames.size()) return {};
  return {journalNames.begin() + static_cast<std::ptrdiff_t>(from), journalNames.end()};
}

std::size_t EventJournal::count() {
  std::lock_guard lock(journalMutex);
  return journalNames.size();
}

void EventJournal::clear() {
  std::lock_guard lock(journalMutex);
  journalNames.clear();
}

}  // namespace plat::analytics
