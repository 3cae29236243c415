#include "platform/automation/script_words.h"

namespace plat::automation {

std::optional<std::vector<Word>> splitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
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

}  // namespace plat::automation
