// The offroad command line.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool unpaced = false;
  std::string dataDir;
  std::string script;
  int scene = 0;
  std::optional<long> frames;
  std::string bench;
  bool devBuild = false;
  bool sandbox = false;
  int vehicle = 0;
  std::string screenshot;
  double screenshotAtSeconds = 3.0;
  // Unset: as the settings file says.
  std::optional<int> fpsCap;
  std::optional<bool> vsync;
  struct Size {
    int widthPx = 0;
    int heightPx = 0;
  };
  // Unset: the window's default size. Also the size of the --screenshot picture.
  std::optional<Size> size;
  // Prints when the first frame is finished, on the steady clock (for the startup benchmark).
  bool reportFirstFrame = false;
  // Writes the icon in its theme sizes under this folder and exits.
  std::string writeIcons;
};

// Parses argv; on --help or a bad command line, prints and returns the exit code to use.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
