/*
 * Draws the first game vehicle through an offscreen window and saves it as a set of square PNG
 * icons. The texture is padded to a square once, and that one square is averaged down separately
 * for each size, so no icon is made from an already shrunk one. The first failure ends the run
 * with 1 and leaves the sizes already written in place.
 */
#include "app/icon_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/host/window_host.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "scenes/kit/vehicle_pictures.h"
#include "scenes/kit/vehicle_template.h"

namespace app {
namespace {

constexpr int kSizesPx[] = {16, 24, 32, 48, 64, 128, 256};

// The picture centred on a transparent square as wide as its longer side.
std::vector<std::uint8_t> squared(const plat::Texture& picture, int& sidePx) {
  sidePx = std::max(picture.width(), picture.height());
  std::vector<std::uint8_t> square(static_cast<std::size_t>(sidePx * sidePx) * 4, 0);
  // A 300x200 picture gives a side of 300, left 0 and top 50, so its first row lands on row 50.
  // With an odd difference the spare pixel goes to the bottom or the right.
  const int left = (sidePx - picture.width()) / 2, top = (sidePx - picture.height()) / 2;
  for (int y = 0; y < picture.height(); ++y)
    std::copy_n(picture.texels().begin() + static_cast<std::ptrdiff_t>(y * picture.width() * 4),
                picture.width() * 4,
                square.begin() + static_cast<std::ptrdiff_t>(((top + y) * sidePx + left) * 4));
  return square;
}

// Each output pixel averages the source pixels it covers.
std::vector<std::uint8_t> shrunk(const std::vector<std::uint8_t>& square, int fromPx, int toPx) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(toPx * toPx) * 4);
  for (int y = 0; y < toPx; ++y)
    for (int x = 0; x < toPx; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0, count = 0;
        // Each range ends where the next one begins, so no source row is skipped or counted twice.
        // From 256 to 48, output rows 0, 1 and 2 cover source rows 0-4, 5-9 and 10-15.
        for (int sy = y * fromPx / toPx; sy < (y + 1) * fromPx / toPx; ++sy)
          for (int sx = x * fromPx / toPx; sx < (x + 1) * fromPx / toPx; ++sx, ++count)
            sum += square[static_cast<std::size_t>((sy * fromPx + sx) * 4 + c)];
        // A range is empty when the square is smaller than the icon; the max then prevents a
        // division by zero and the pixel stays 0.
        out[static_cast<std::size_t>((y * toPx + x) * 4 + c)] =
            static_cast<std::uint8_t>(sum / std::max(count, 1));
      }
  return out;
}

}  // namespace

int writeIcons(const std::filesystem::path& folder) {
  // SDL reads these when it starts its drivers, so they must be set before the window is opened.
  // The last argument replaces a value the user's environment already has.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::Runtime runtime;
  plat::WindowOptions options;
  options.widthPx = options.heightPx = 256;
  auto host = plat::WindowHost::open(options);
  if (host->headless()) {
    std::fprintf(stderr, "no icons written: no GL context\n");
    return 1;
  }
  host->attach(runtime);
  const auto name = kit::vehiclePicture(runtime, kit::gameVehicles().front());
  const auto picture = plat::Textures::find(name);
  if (!picture) {
    std::fprintf(stderr, "no icons written: the vehicle picture was not drawn\n");
    return 1;
  }
  int sidePx = 0;
  const auto square = squared(*picture, sidePx);
  for (const int size : kSizesPx) {
    const auto dir = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    if (!plat::writePng(dir / "offroad.png", size, size, shrunk(square, sidePx, size))) {
      std::fprintf(stderr, "cannot write %s\n", (dir / "offroad.png").c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace app
