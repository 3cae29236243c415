// Every analytics event name handed to a client under the current runtime, in
// order, so that tests and scenario scripts can check what was sent. The names
// are a service the runtime owns; without a current runtime nothing is kept.
// Main thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat::analytics {

class EventJournal {
 public:
  static void append(std::string_view name);
  // Names from index `from` on; indices count every event since the last clear.
  static std::vector<std::string> namesSince(std::size_t from = 0);
  static std::size_t count();
  static void clear();
};

}  // namespace plat::analytics
