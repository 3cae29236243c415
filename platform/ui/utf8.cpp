/*
 * Treats each byte not of the form 10xxxxxx as the start of a character, and counts and cuts at
 * those bytes.
 */
#include "platform/ui/utf8.h"

namespace plat::utf8 {
namespace {

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

std::size_t length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string_view prefix(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    // Cuts where the next character begins, so the last one kept is whole: prefix("éa", 1) returns
    // both bytes of é.
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::string_view suffix(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  for (std::size_t seen = 0; start > 0 && seen < count;) {
    --start;
    // Going backwards, a character counts once its lead byte is reached.
    if (!isContinuation(text[start])) ++seen;
  }
  return text.substr(start);
}

void popBack(std::string& text) {
  while (!text.empty()) {
    const bool lead = !isContinuation(text.back());
    text.pop_back();
    if (lead) return;
  }
}

}  // namespace plat::utf8
