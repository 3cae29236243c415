/*
 * Checks a stored number against a list's length and logs the key when it falls outside.
 */
#include "race/race_lists.h"

#include "platform/core/log.h"

namespace race {

int storedIndex(int stored, std::size_t count, const char* key) {
  if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
  plat::Log::error(std::string("racinggamemanager: stored \"") + key + "\" " +
                   std::to_string(stored) + " is outside the list of " + std::to_string(count) +
                   ", racing entry 0");
  // Also the answer for an empty list, so callers still need race::entry.
  return 0;
}

}  // namespace race
