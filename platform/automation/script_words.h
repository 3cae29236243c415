// Splits a scenario-script line into words: blanks separate words, a word in
// double quotes may hold blanks, and '#' outside quotes starts a comment; and
// reads words as numbers, whole numbers and true|false.
#pragma once

#include <initializer_list>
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

// False unless the whole word is a finite number (or whole number, or true|false).
bool readNumber(const Word& word, double& out);
bool readInt(const Word& word, int& out);
bool readFlag(const Word& word, bool& out);
// Whether the word is one of `choices`, unquoted.
bool isWord(const Word& word, std::initializer_list<std::string_view> choices);

std::string quoted(std::string_view text);
// Shortest form: 0.5, 3, 1e-07.
std::string numberText(double value);

}  // namespace plat::automation
