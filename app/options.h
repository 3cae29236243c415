// The offroad command line.
#pragma once

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/render/render_settings.h"

namespace app {

// The process's exit codes, as the manual page lists them.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,        // a script line did not hold or was not saved, or no screenshot
  kUsageError = 2,        // a command line that cannot be run as written
  kExitNoScene = 3,       // the first scene could not be started
  kExitSaveUnusable = 4,  // the save folder is used by another copy, or cannot be made
};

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
  std::string sample;  // "list", or a sample's name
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
  // The display flags above are for this run only unless this is set.
  bool saveSettings = false;
  std::optional<plat::RenderQuality> quality;
  // Prints when the first frame is finished, on the steady clock (for the startup benchmark).
  bool reportFirstFrame = false;
  plat::LogLevel logLevel = plat::LogLevel::info;
  // Set: check the levels and tracks of this folder (empty: the game's own) and exit.
  std::optional<std::string> checkContent;
  bool prove = false;  // and drive each of them to its end
  // Writes the lookbook's views and contact sheet into this folder and exits.
  std::string lookbook;
};

// Parses argv; on --help or a bad command line, prints and returns the exit code to use.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
