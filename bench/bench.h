// Whole-game benchmarks run by `offroad --bench NAME`. Each prints one
// "name: value" line per figure; none passes or fails.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_settings.h"

namespace plat {
class WindowHost;
}

namespace bench {

using BenchFunction = std::function<void()>;

// Registers a benchmark; call from a static registrar in the benchmark's file.
bool registerBench(std::string name, BenchFunction run);
// Runs a benchmark by name, its windows drawing at `quality`; false when there
// is none of that name.
bool runBench(const std::string& name,
              plat::RenderQuality quality = plat::RenderQuality::automatic);
std::vector<std::string> benchNames();
void report(const std::string& figure, double value);
// Whether an X11 or Wayland display is there to open windows on.
bool displayPresent();
// A window host for timing frames: runFrame returns once the frame is drawn to
// its end (none queue in the driver), at a fixed step of 1/60 s, with neither a
// frame cap nor vsync, in a 1280×720 window of the video driver set. Headless,
// at the quality the benchmark was run with; headless, with an error logged
// that names `bench`, when no GL context can be had.
std::unique_ptr<plat::WindowHost> openTimingHost(const std::string& bench);

}  // namespace bench
