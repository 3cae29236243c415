#include "app/options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Offroad 4x4: off-road levels and races against a computer driver."};
  cli.add_flag("--headless", o.headless, "run without a window or sound");
  cli.add_option("--data-dir", o.dataDir, "folder for save data (default: the user's data folder)");
  cli.add_option("--script", o.script, "run a scenario script headless and exit with its result");
  cli.add_option("--scene", o.scene, "start at this scene index instead of 0")
      ->check(CLI::Range(0, 99));
  cli.add_option("--frames", o.frames, "stop after this many frames")->check(CLI::PositiveNumber);
  cli.add_option("--bench", o.bench,
                 "run a benchmark (core, physics, render) and print its figures");
  cli.add_flag("--dev-build", o.devBuild,
               "behave as a development build (test ad units, extra logs)");
  cli.add_flag("--sandbox", o.sandbox, "drive a vehicle on generated terrain");
  cli.add_option("--vehicle", o.vehicle, "vehicle number for the sandbox")
      ->check(CLI::Range(0, 99));
  cli.add_option("--screenshot", o.screenshot, "render offscreen, save a PNG and exit");
  cli.add_option("--at", o.screenshotAtSeconds, "game seconds before the screenshot")
      ->check(CLI::NonNegativeNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}

}  // namespace app
