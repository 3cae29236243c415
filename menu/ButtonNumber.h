// Menu buttons are named by number (avatars, stars, levels); a name that is
// not a number reads as 0, with a warning.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

int buttonNumber(std::string_view name);
// `entry` when it indexes a list of `size`, else 0 with an error naming `what`.
std::size_t entryOrFirst(int entry, std::size_t size, std::string_view what);
