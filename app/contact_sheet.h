// The lookbook's contact sheet: every view shrunk to a thumbnail, laid out in
// rows with its name beneath, on one picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Font;
}

namespace app {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom
};

// `picture` shrunk to `width` pixels across, its height in proportion; each
// pixel the mean of the block it covers.
Picture thumbnail(const Picture& picture, int width);

struct SheetEntry {
  std::string name;
  Picture thumbnail;
};

struct SheetLayout {
  int columns = 6;
  int marginPx = 8;
  int labelPx = 18;  // the band under each thumbnail that holds its name
};

// Cells as large as the largest thumbnail; names are left out without a font.
Picture contactSheet(const std::vector<SheetEntry>& entries, const plat::Font* font,
                     const SheetLayout& layout = {});

}  // namespace app
