/*
 * Turns a script line into words and reads single words as typed values. The splitter records
 * whether a word was quoted, and later readers use that flag to tell keywords and flags from text.
 * The readers report bad input by returning false and leave the message to the caller.
 */
#include "platform/automation/script_words.h"

#include <array>
#include <charconv>
#include <cmath>

namespace plat::automation {

std::optional<std::vector<Word>> splitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // The carriage return counts as a blank, so scripts with CRLF line ends read the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // There is no escape for a quote inside quotes. An empty pair still gives a word, with empty
      // text.
      const auto close = line.find('"', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      words.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
      i = close + 1;
    } else {
      const auto end = line.find_first_of(" \t\r", i);
      const auto stop = end == std::string_view::npos ? line.size() : end;
      words.push_back({std::string(line.substr(i, stop - i)), false});
      i = stop;
    }
  }
  return words;
}

// The text must be used up entirely, so "3s" fails. `out` may have been written even when the
// result is false.
bool readNumber(const Word& word, double& out) {
  const char* end = word.text.data() + word.text.size();
  const auto [ptr, ec] = std::from_chars(word.text.data(), end, out);
  return ec == std::errc{} && ptr == end && !word.text.empty() && std::isfinite(out);
}

bool readInt(const Word& word, int& out) {
  const char* end = word.text.data() + word.text.size();
  const auto [ptr, ec] = std::from_chars(word.text.data(), end, out);
  // Values outside the range of int are reported in ec and fail, and "1.5" fails because ptr stops
  // at the dot.
  return ec == std::errc{} && ptr == end && !word.text.empty();
}

bool readFlag(const Word& word, bool& out) {
  if (word.quoted || (word.text != "true" && word.text != "false")) return false;
  out = word.text == "true";
  return true;
}

bool isWord(const Word& word, std::initializer_list<std::string_view> choices) {
  if (word.quoted) return false;
  for (const std::string_view c : choices)
    if (word.text == c) return true;
  return false;
}

std::string quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

std::string numberText(double value) {
  // The shortest form of a double needs at most 24 characters, so the buffer is large enough.
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

}  // namespace plat::automation
