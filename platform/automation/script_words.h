// Splits a scenario-script line into words: blanks separate words, a word in
// double quotes may hold blanks, and '#' outside quotes starts a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::automation {

struct Word {
  std::string text;
  bool quoted = false;
  friend bool operator==(const Word&, const Word&) = default;
};

// nullopt when a quote is left open.
std::optional<std::vector<Word>> splitWords(std::string_view line);

}  // namespace plat::automation
