// Counting and cutting UTF-8 text by characters (code points), so that a
// character limit or a backspace never splits a multi-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::utf8 {

std::size_t length(std::string_view text);
// The first `count` characters of text.
std::string_view prefix(std::string_view text, std::size_t count);
// The last `count` characters of text.
std::string_view suffix(std::string_view text, std::size_t count);
// Removes the last character, if any.
void popBack(std::string& text);

}  // namespace plat::utf8
