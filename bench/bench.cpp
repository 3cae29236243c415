/*
 * Keeps the benchmarks by name and runs one on request. Registrars fill the registry during static
 * initialisation; runBench then stores the quality before it calls the benchmark, and
 * openTimingHost reads it back when that benchmark opens its window.
 */
#include "bench/bench.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/core/log.h"
#include "platform/host/window_host.h"

namespace bench {
namespace {
// Built on the first call, so a registrar in another file can run before this file's own statics
// would be initialised.
std::map<std::string, BenchFunction>& registry() {
  static std::map<std::string, BenchFunction> r;
  return r;
}

plat::RenderQuality& runQuality() {
  static plat::RenderQuality q = plat::RenderQuality::automatic;
  return q;
}
}  // namespace

bool registerBench(std::string name, BenchFunction run) {
  // A second benchmark under the same name replaces the first.
  registry()[std::move(name)] = std::move(run);
  return true;
}

bool runBench(const std::string& name, plat::RenderQuality quality) {
  const auto it = registry().find(name);
  if (it == registry().end()) return false;
  runQuality() = quality;
  it->second();
  return true;
}

std::vector<std::string> benchNames() {
  std::vector<std::string> names;
  for (const auto& [name, run] : registry()) names.push_back(name);
  return names;
}

void report(const std::string& figure, double value) {
  std::printf("%s: %.3f\n", figure.c_str(), value);
  std::fflush(stdout);
}

bool displayPresent() {
  // A variable set to an empty string counts as no display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

std::unique_ptr<plat::WindowHost> openTimingHost(const std::string& bench) {
  plat::WindowOptions options;
  options.vsync = false;
  options.frameCapFps = 0;
  options.finishFrames = true;
  options.fixedStepSeconds = 1.0 / 60.0;
  options.quality = runQuality();
  auto host = plat::WindowHost::open(options);
  if (host->headless()) plat::Log::error(bench + " bench: no GL context, frames are not drawn");
  return host;
}

}  // namespace bench
