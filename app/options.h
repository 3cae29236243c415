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
};

// Parses argv; on --help or a bad command line, prints and returns the exit code to use.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
