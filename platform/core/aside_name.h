// The name a damaged file (a save, the player's settings) is moved to so that
// the player can still find what it held.
#pragma once

#include <filesystem>

namespace plat {

// "<file>.corrupt-<UTC time>", with "-2", "-3"... after it when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file);

}  // namespace plat
