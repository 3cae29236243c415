// Whole-game benchmarks run by `offroad --bench NAME`. Each prints one
// "name: value" line per figure; none passes or fails.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

using BenchFunction = std::function<void()>;

// Registers a benchmark; call from a static registrar in the benchmark's file.
bool registerBench(std::string name, BenchFunction run);
// Runs a benchmark by name; false when there is none of that name.
bool runBench(const std::string& name);
std::vector<std::string> benchNames();
void report(const std::string& figure, double value);
// Whether an X11 or Wayland display is there to open windows on.
bool displayPresent();

}  // namespace bench
