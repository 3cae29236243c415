/*
 * Checks that a pixel buffer fits its stated size and writes it as a PNG, logging the outcome
 * either way.
 */
#include "platform/render/screenshot.h"

#include <stb_image_write.h>

#include "platform/core/log.h"

namespace plat {

bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
  // The PNG writer reads height rows of width * 4 bytes without knowing the buffer's length, so a
  // shorter one would be read past its end.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::error("render: screenshot pixels do not match its size");
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::error("render: cannot write screenshot " + file.string());
    return false;
  }
  Log::info("render: screenshot written to " + file.string());
  return true;
}

}  // namespace plat
