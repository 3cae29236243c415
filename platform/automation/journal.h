// A growing list of texts (log lines, analytics event names, opened links)
// that script conditions search from a mark on. A match moves the mark past
// it, so consecutive conditions check an order; "not seen" leaves it alone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/outcome.h"

namespace plat::automation {

class ScenarioRunner;

class Journal {
 public:
  // The texts from index `from` on; indices count every text ever written.
  using Source = std::function<std::vector<std::string>(std::size_t from)>;

  // `what` names an entry in messages ("log line", "event", "link").
  Journal(Source source, std::size_t mark, std::string what);

  // Whole: the entry must be exactly `text`; else it must contain it.
  Outcome seen(const std::string& text, bool whole);
  Outcome unseen(const std::string& text, bool whole) const;

 private:
  Source source_;
  std::size_t mark_;
  std::string what_;
};

// Registers `seenWord "T"` and `unseenWord "T"` (marked conditions) over the journal.
void addJournalConditions(ScenarioRunner& runner, std::shared_ptr<Journal> journal,
                          const std::string& seenWord, const std::string& unseenWord, bool whole);

}  // namespace plat::automation
