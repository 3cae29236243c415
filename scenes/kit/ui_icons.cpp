/*
 * Turns a folder of SVG files into atlas pieces. drawIcons walks the sorted file list, drawSvgFile
 * reads and rasterizes each document, and drawIcon wraps the pixels with the name under which
 * controls look them up. A failed file is passed up as an empty optional, so one bad icon does not
 * stop the rest.
 */
#include "scenes/kit/ui_icons.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/render/svg_picture.h"
#include "scenes/kit/ui_style.h"

namespace kit::style {

namespace {

constexpr float kTexelsPerPx = 2.0f;
constexpr int kLongSideTexels = 128;  // 64 reference pixels, thumb-sized

std::vector<std::filesystem::path> svgFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // A missing or unreadable folder sets `error` and yields an empty range instead of throwing, so
  // the result is an empty list and one warning.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  if (error) plat::Log::warning("ui: cannot read " + folder.string() + ": " + error.message());
  // Directory order is unspecified; sorting keeps the order of the pieces repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<plat::AtlasPiece> drawIcon(const std::filesystem::path& file) {
  std::optional<plat::SvgPixels> pixels = drawSvgFile(file, kLongSideTexels);
  if (!pixels) return std::nullopt;
  return plat::AtlasPiece{.name = icon(file.stem().string().c_str()),
                          .width = pixels->width,
                          .height = pixels->height,
                          .rgba = std::move(pixels->rgba),
                          .texelsPerPx = kTexelsPerPx};
}

}  // namespace

std::optional<plat::SvgPixels> drawSvgFile(const std::filesystem::path& file, int longSidePx) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream document;
  document << in.rdbuf();
  // Catches a file that could not be opened. An empty file leaves `in` good and goes on to the
  // rasterizer as an empty document.
  if (!in) {
    plat::Log::warning("ui: cannot read " + file.string());
    return std::nullopt;
  }
  plat::SvgPixels pixels = plat::rasterizeSvg(document.str(), longSidePx);
  // Empty pixels are the sign of failure here; the rasterizer's error text goes into the warning.
  if (pixels.rgba.empty()) {
    plat::Log::warning("ui: " + file.string() + " left out: " + pixels.error);
    return std::nullopt;
  }
  return pixels;
}

std::vector<plat::AtlasPiece> drawIcons(const std::filesystem::path& folder) {
  std::vector<plat::AtlasPiece> pieces;
  for (const auto& file : svgFiles(folder))
    if (auto piece = drawIcon(file)) pieces.push_back(std::move(*piece));
  return pieces;
}

}  // namespace kit::style
