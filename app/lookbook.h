// `offroad --lookbook DIR`: the game's fixed set of views, played offscreen
// by the script assets/lookbook.txt (the scenario language with two more
// commands: `open-scene N`, and `shot NAME`, which writes DIR/NAME.png), and
// a contact sheet of them all, DIR/index.png.
#pragma once

#include <filesystem>

namespace app {

// The process exit code: 0 when every view and the sheet were written.
int runLookbook(const std::filesystem::path& folder);

}  // namespace app
