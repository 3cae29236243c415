/*
 * Turns button names into numbers and checks list indexes; both fall back to 0 with a log line.
 */
#include "menu/ButtonNumber.h"

#include <charconv>

#include "platform/core/log.h"

int buttonNumber(std::string_view name) {
  int value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // Both tests are needed: "12a" parses as 12 without an error but stops before the end.
  if (error != std::errc{} || end != name.data() + name.size()) {
    plat::Log::warning("button \"" + std::string(name) + "\" is not named by a number");
    return 0;
  }
  return value;
}

std::size_t entryOrFirst(int entry, std::size_t size, std::string_view what) {
  if (entry >= 0 && static_cast<std::size_t>(entry) < size) return static_cast<std::size_t>(entry);
  plat::Log::error(std::string(what) + " " + std::to_string(entry) + " is out of range; using 0");
  // Also the answer for an empty list, so callers must rule that out before indexing.
  return 0;
}
