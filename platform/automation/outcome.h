// What a script line came to. A condition that does not hold may hold later
// (`until` waits for it); one whose object is missing may too, but `not`
// never counts a missing object as "does not hold"; a misused line (wrong
// words, bad numbers) fails at once, whatever waits on it.
#pragma once

#include <string>

namespace plat::automation {

struct Outcome {
  enum class Kind { holds, fails, missing, misuse };
  Kind kind = Kind::holds;
  std::string found;  // what was found instead, unless it holds

  bool ok() const { return kind == Kind::holds; }
  static Outcome pass() { return {}; }
  static Outcome fail(std::string found) { return {Kind::fails, std::move(found)}; }
  static Outcome missing(std::string found) { return {Kind::missing, std::move(found)}; }
  static Outcome misuse(std::string found) { return {Kind::misuse, std::move(found)}; }
  static Outcome usage(const std::string& form) { return misuse("usage: " + form); }
};

}  // namespace plat::automation
