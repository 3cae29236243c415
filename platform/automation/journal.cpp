/*
 * Searches a growing list of texts from a mark on and reports the result as an Outcome. A Journal
 * keeps no texts itself: each search asks its source for the entries from the mark on, and a match
 * moves the mark. The words registered together share one Journal, so a match by one of them also
 * changes where the others start.
 */
#include "platform/automation/journal.h"

#include "platform/automation/scenario_runner.h"

namespace plat::automation {
namespace {

bool matches(const std::string& entry, const std::string& text, bool whole) {
  return whole ? entry == text : entry.find(text) != std::string::npos;
}

std::string describe(const std::string& what, const std::string& text, bool whole) {
  return what + (whole ? " reading exactly " : " containing ") + quoted(text);
}

}  // namespace

Journal::Journal(Source source, std::size_t mark, std::string what)
    : source_(std::move(source)), mark_(mark), what_(std::move(what)) {}

Outcome Journal::seen(const std::string& text, bool whole) {
  const auto entries = source_(mark_);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!matches(entries[i], text, whole)) continue;
    // The index i counts from the old mark, so it is added: with mark_ 5 and a match at i = 2,
    // entry 7 matched and the next search starts at 8.
    mark_ += i + 1;
    return Outcome::pass();
  }
  std::string found = "no " + describe(what_, text, whole) + " since the last match";
  if (!entries.empty()) found += "; the latest is " + quoted(entries.back());
  return Outcome::fail(found);
}

Outcome Journal::unseen(const std::string& text, bool whole) const {
  for (const auto& entry : source_(mark_))
    if (matches(entry, text, whole)) return Outcome::fail("found " + what_ + " " + quoted(entry));
  return Outcome::pass();
}

void addJournalConditions(ScenarioRunner& runner, std::shared_ptr<Journal> journal,
                          const std::string& seenWord, const std::string& unseenWord, bool whole) {
  const auto add = [&](const std::string& word, bool wanted) {
    // The inner lambda copies its captures because the runner keeps it after this function has
    // returned.
    runner.addMarkedCondition(word, [journal, word, wanted, whole](const ScenarioRunner::Args& a) {
      if (a.size() != 1) return Outcome::usage(word + " \"T\"");
      return wanted ? journal->seen(a[0].text, whole) : journal->unseen(a[0].text, whole);
    });
  };
  add(seenWord, true);
  add(unseenWord, false);
}

}  // namespace plat::automation
