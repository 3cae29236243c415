/*
 * Turns the command line into an Options value, or into an exit code when the program should stop
 * at once. parseOptions declares each option with a check, and CLI11 runs the checks and fills the
 * fields of o during parse(). Numbers and window sizes go through decimal(), so they share one
 * strict idea of what a number is. Options that cannot go together are declared with excludes or
 * needs, which makes a bad combination an ordinary parse error. Parse errors, help and version
 * requests all leave through reportParseResult.
 */
#include "app/options.h"

#include "app/sample_command.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/host/display_settings.h"

namespace app {
namespace {

// About nineteen days at 60 frames a second: anything longer is a typing error.
constexpr long kMaxFrames = 100'000'000;
// A screenshot shows a known moment early in a run; later ones are never waited for.
constexpr double kMaxScreenshotSeconds = 3600.0;
using plat::kMaxFpsCap;
constexpr int kMinSidePx = plat::kMinWindowSidePx, kMaxSidePx = plat::kMaxWindowSidePx;
// The keys must stay lower case, because parseOptions lowers the given name before it looks it up
// here.
const std::map<std::string, plat::LogLevel> kLogLevels = {{"error", plat::LogLevel::error},
                                                          {"warning", plat::LogLevel::warning},
                                                          {"info", plat::LogLevel::info},
                                                          {"debug", plat::LogLevel::debug}};

// The whole text as a decimal number, or nothing: no hex, no exponent, no trailing text.
template <typename Number>
std::optional<Number> decimal(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Both tests are needed: "60x" parses as 60 but stops at the x, while an empty text or a number
  // too large for the type sets the error. A leading space or plus sign is refused too.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

CLI::Validator wholeNumber(long min, long max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  // CLI11 takes an empty string as accepted and anything else as the error message. The limits and
  // the range text are captured by value because the validator is used after this function has
  // returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const auto value = decimal<long>(text);
        if (value && *value >= min && *value <= max) return {};
        return text + " is not a whole number from " + range;
      },
      "INT " + range);
}

CLI::Validator seconds(double max) {
  const std::string range = "0 to " + std::to_string(static_cast<long>(max));
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const auto value = decimal<double>(text);
        // from_chars also reads "inf" and "nan" as doubles, so being a number is not enough to
        // pass.
        if (value && std::isfinite(*value) && *value >= 0.0 && *value <= max) return {};
        return text + " is not a number of seconds from " + range;
      },
      "SECONDS " + range);
}

// "WxH" with both sides whole numbers in range, or nothing.
std::optional<Options::Size> windowSize(const std::string& text) {
  // "960x720" splits at index 3 into 960 and 720. Only the first x splits, so "960x720x2" leaves
  // "720x2", which decimal() refuses, as it does the empty side of "x720". A capital X is not
  // found at all.
  const auto cross = text.find('x');
  if (cross == std::string::npos) return std::nullopt;
  const auto width = decimal<int>(text.substr(0, cross));
  const auto height = decimal<int>(text.substr(cross + 1));
  const auto inRange = [](std::optional<int> side) {
    return side && *side >= kMinSidePx && *side <= kMaxSidePx;
  };
  if (!inRange(width) || !inRange(height)) return std::nullopt;
  return Options::Size{*width, *height};
}

// Help and --version are successes written to stdout; anything else is a usage error:
// one line on stderr and exit 2, as a shell user expects of any command.
int reportParseResult(const CLI::App& cli, const CLI::ParseError& e) {
  if (e.get_exit_code() == 0) return cli.exit(e);
  std::fprintf(stderr, "offroad: %s (offroad --help lists the options)\n", e.what());
  return kUsageError;
}

}  // namespace

// An empty result means carry on with o; a value is the exit code main returns straight away.
std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Offroad 4x4: off-road levels and races against a computer driver."};
  cli.footer("Exit codes, files and folders: see offroad(6).");
  cli.set_version_flag("--version", std::string("offroad ") + OFFROAD_VERSION,
                       "print the name and version and exit");
  // The returned pointers are kept for options that others name in excludes or needs, so those
  // must be declared before the options that refer to them.
  auto* headless = cli.add_flag("--headless", o.headless, "run without a window or sound");
  cli.add_flag("--unpaced", o.unpaced,
               "without a window, play as fast as the machine allows instead of in real time");
  cli.add_option("--data-dir", o.dataDir, "folder for save data (default: the user's data folder)");
  auto* script = cli.add_option("--script", o.script,
                                "run a scenario script headless and exit with its result");
  cli.add_option("--scene", o.scene, "start at this scene index instead of 0")
      ->check(wholeNumber(0, 99));
  // Left out, o.frames stays empty, which main takes as no limit in a window and as a default
  // length for a headless run. 0 is refused.
  cli.add_option("--frames", o.frames, "stop after this many frames")
      ->check(wholeNumber(1, kMaxFrames));
  // The name is not checked here; runBenchmark in main lists the known ones and returns a usage
  // error for any other.
  auto* bench = cli.add_option(
      "--bench", o.bench,
      "run a benchmark (core, level-build, menu, offroad, physics, race, render, startup) and "
      "print its figures");
  cli.add_flag("--dev-build", o.devBuild,
               "behave as a development build (test ad units, extra logs)");
  auto* sandbox = cli.add_flag("--sandbox", o.sandbox, "drive a vehicle on generated terrain");
  cli.add_option("--vehicle", o.vehicle, "vehicle number for the sandbox")
      ->check(wholeNumber(0, 99));
  cli.add_option("--sample", o.sample,
                 "run a small scene that shows one runtime feature (" + sampleNames() +
                     "); list describes them")
      ->check(CLI::Validator(checkSampleName, "NAME"))
      ->excludes(script)
      ->excludes(sandbox);
  // A screenshot needs the offscreen window, and a script's run ends with the script.
  auto* screenshot =
      cli.add_option("--screenshot", o.screenshot, "render offscreen, save a PNG and exit")
          ->excludes(headless)
          ->excludes(script);
  cli.add_option("--at", o.screenshotAtSeconds, "game seconds before the screenshot")
      ->check(seconds(kMaxScreenshotSeconds))
      ->needs(screenshot);
  cli.add_option("--fps-cap", o.fpsCap, "frames a second at most in a window, 0 for no cap")
      ->check(wholeNumber(0, kMaxFpsCap));
  // The transformer swaps on and off, in any letter case, for the true and false that the
  // conversion into o.vsync understands.
  cli.add_option("--vsync", o.vsync, "wait for the display's refresh: on or off")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, std::string>{{"on", "true"}, {"off", "false"}}, CLI::ignore_case));
  // The check sees the text before the callback does, so the callback stores only a size
  // windowSize accepts. The text is parsed twice, once to report an error and once to keep the
  // value.
  cli.add_option_function<std::string>(
         "--size", [&o](const std::string& text) { o.size = windowSize(text); },
         "window size in pixels, and the --screenshot picture's, as WxH (e.g. 960x720)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            if (windowSize(text)) return {};
            return text + " is not WxH with each side from " + std::to_string(kMinSidePx) + " to " +
                   std::to_string(kMaxSidePx);
          },
          "WxH"));
  std::string logLevel = "info";
  cli.add_option("--log-level", logLevel, "write log lines from this level up to stderr")
      ->check(CLI::IsMember(kLogLevels, CLI::ignore_case));
  cli.add_option("--quality", o.quality,
                 "low: flat sky and no shadows, for weak GPUs; high: shadows and a sky; "
                 "auto: high on a graphics card, low on a software renderer")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, plat::RenderQuality>{{"low", plat::RenderQuality::low},
                                                     {"high", plat::RenderQuality::high},
                                                     {"auto", plat::RenderQuality::automatic}},
          CLI::ignore_case));
  // An empty group name keeps this option out of the help text.
  cli.add_flag("--report-first-frame", o.reportFirstFrame)->group("");
  auto* lookbook =
      cli.add_option("--lookbook", o.lookbook,
                     "draw the game's fixed set of views offscreen as PNGs and a contact sheet "
                     "index.png into this folder, then exit")
          ->excludes(headless)
          ->excludes(script)
          ->excludes(screenshot);
  // The folder may be left out, hence zero or one value. main takes an empty value as the game's
  // own assets and a missing option as no content check.
  auto* checkContent =
      cli.add_option("--check-content", o.checkContent,
                     "check every level and track of a content folder (default: the game's "
                     "own), print each problem and exit")
          ->expected(0, 1)
          ->excludes(script)
          ->excludes(screenshot)
          ->excludes(bench)
          ->excludes(lookbook);
  cli.add_flag("--prove", o.prove,
               "with --check-content, also drive each level and race each track headless")
      ->needs(checkContent);
  // Test, screenshot, benchmark and lookbook runs must never change the player's file.
  cli.add_flag("--save-settings", o.saveSettings,
               "keep --fps-cap, --vsync, --size and --quality for later runs in the player's "
               "settings file")
      ->excludes(headless)
      ->excludes(script)
      ->excludes(screenshot)
      ->excludes(bench)
      ->excludes(lookbook);
  // CLI11 throws for --help and --version as well as for mistakes, so this catch also handles
  // requests that end in success.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return reportParseResult(cli, e);
  }
  // "DEBUG" passes the check and is lowered to match its key. An unknown name has already returned
  // through the catch; without that check, at() would throw here, outside the try.
  o.logLevel = kLogLevels.at(CLI::detail::to_lower(logLevel));
  return std::nullopt;
}

}  // namespace app
