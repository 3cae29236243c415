/*
 * Keeps one list of event names among the current runtime's services, fetched through journal() on
 * each call; without a runtime, appends are dropped and reads come back empty.
 */
#include "platform/analytics/event_journal.h"

#include "platform/core/runtime.h"

namespace plat::analytics {
namespace {

struct JournalNames {
  std::vector<std::string> names;
};

JournalNames* journal() {
  return Runtime::hasCurrent() ? &Runtime::current().services().ensure<JournalNames>() : nullptr;
}

}  // namespace

void EventJournal::append(std::string_view name) {
  if (JournalNames* j = journal()) j->names.emplace_back(name);
}

std::vector<std::string> EventJournal::namesSince(std::size_t from) {
  const JournalNames* j = journal();
  // A start equal to the count is already past the last name.
  if (!j || from >= j->names.size()) return {};
  return {j->names.begin() + static_cast<std::ptrdiff_t>(from), j->names.end()};
}

std::size_t EventJournal::count() {
  const JournalNames* j = journal();
  return j ? j->names.size() : 0;
}

void EventJournal::clear() {
  if (JournalNames* j = journal()) j->names.clear();
}

}  // namespace plat::analytics
