// Writing what the window shows to a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace plat {

// rgba: rows top to bottom. False (and an error in the log) when it cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace plat
