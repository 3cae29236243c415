// Reading the race scene's lists by a stored or random number: a number the
// list does not cover reads entry 0 (or nothing when the list is empty), as a
// corrupt save must not crash.
#pragma once

#include <string>
#include <vector>

namespace race {

// The entry at `index`, else entry 0; nullptr for an empty list.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
  if (list.empty()) return nullptr;
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    return &list[static_cast<std::size_t>(index)];
  return &list.front();
}

// A name or picture; "" where the list has none.
inline std::string textAt(const std::vector<std::string>& list, int index) {
  const std::string* found = entry(list, index);
  return found ? *found : std::string();
}

}  // namespace race
