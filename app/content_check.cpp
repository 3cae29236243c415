/*
 * Gathers a folder's level and track files, reads each one and prints its problems as lines on
 * stdout, then turns the total into an exit code. A file's problems are the warnings logged while
 * it was read, followed by what the play rules find in it. When proof is asked for, a file without
 * problems is also played by the autopilot in a runtime of its own, and a failed drive becomes one
 * more line.
 */
#include "app/content_check.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "bench/scene_measures.h"
#include "offroad/levelsGameManager.h"
#include "platform/automation/autopilot.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "race/racinggamemanager.h"
#include "scenes/kit/level_check.h"
#include "scenes/offroad_scene.h"
#include "scenes/race_scene.h"
#include "shell/ProgressKeys.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kOffroadScene = 2;
constexpr int kRaceScene = 3;
constexpr int kRaceVehicle = 8;  // the first of the race vehicles
// A race's countdown and versus screen take a few seconds; this long is a race that never starts.
constexpr double kRaceStartSeconds = 60.0;

enum class Kind { level, track };

struct ContentFile {
  Kind kind = Kind::level;
  fs::path path;
  std::string shown;          // "levels/level3.json", as lines name it
  std::optional<int> number;  // N of levelN.json or trackN.json
};

// Gives 12 for "level12" with prefix "level", and nothing for "level", "level3b" or a name with
// another prefix. The limit of four digits keeps stoi within int's range.
std::optional<int> numberAfter(const std::string& stem, const std::string& prefix) {
  if (stem.size() <= prefix.size() || stem.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string digits = stem.substr(prefix.size());
  if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
    return std::nullopt;
  return std::stoi(digits);
}

// In the order the game numbers them, then the rest by name.
std::vector<ContentFile> filesOf(const fs::path& folder, Kind kind) {
  const std::string sub = kind == Kind::level ? "levels" : "tracks";
  const std::string prefix = kind == Kind::level ? "level" : "track";
  std::vector<ContentFile> files;
  std::error_code ec;
  // With the error code, a missing subfolder gives no files instead of an exception, so a folder
  // may hold levels alone or tracks alone.
  for (const auto& item : fs::directory_iterator(folder / sub, ec)) {
    if (item.path().extension() != ".json") continue;
    const std::string name = item.path().filename().string();
    files.push_back({kind, item.path(), sub + "/" + name, numberAfter(item.path().stem(), prefix)});
  }
  // Directory order is unspecified, so sorting keeps the report stable. Comparing numbers puts
  // level2 before level10, and files without a number sort last; equal numbers, as in level3 and
  // level03, fall back to the name.
  std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) {
    const int na = a.number.value_or(std::numeric_limits<int>::max());
    const int nb = b.number.value_or(std::numeric_limits<int>::max());
    return na != nb ? na < nb : a.shown < b.shown;
  });
  return files;
}

// A file without a number is checked against the needs of number 0.
kit::PlayNeeds needsOf(const ContentFile& file) {
  const int n = file.number.value_or(0);
  return file.kind == Kind::level ? offroadLevelNeeds(n) : raceTrackNeeds(n);
}

// The reader names a file by its name alone; here it goes by its place in the folder.
std::string inFolder(const ContentFile& file, const std::string& line, const std::string& source) {
  return line.rfind(source, 0) == 0 ? file.shown + line.substr(source.size()) : line;
}

std::vector<std::string> problemsOf(const ContentFile& file) {
  // Marks the log before reading, so that only warnings from this file are picked up below.
  const std::size_t mark = plat::Log::count();
  const kit::LevelDescription level = kit::readLevel(file.path);
  std::vector<std::string> lines;
  for (const plat::LogLine& line : plat::Log::linesSince(mark))
    if (line.level == plat::LogLevel::warning)
      lines.push_back(inFolder(file, line.text, level.source));
  // An unreadable file has only its reading warnings to show; the play rules need a description
  // that was read.
  if (!level.readable) return lines;
  for (const kit::ContentProblem& p : kit::playProblems(level, needsOf(file)))
    lines.push_back(file.shown + ": " + p.field + " " + p.problem);
  return lines;
}

// Three significant digits: 150 seconds reads "2.5 minutes", 200 seconds "3.33 minutes".
std::string minutes(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g minutes", seconds / 60.0);
  return text;
}

// The play scene of the folder's files, on the game's services kept in memory,
// played unpaced as fast as the machine allows.
class Drive {
 public:
  explicit Drive(const fs::path& folder) : folder_{folder} {
    runtime_.services().provide(folder_);
    // The same seed for each drive, so that a file's result doesn't depend on the files driven
    // before it.
    plat::App::seedRandom(0);
  }
  // Runs before the members are destroyed, so the services let go of folder_ while it still
  // exists.
  ~Drive() { runtime_.services().withdraw(folder_); }
  Drive(const Drive&) = delete;
  Drive& operator=(const Drive&) = delete;

  // Nothing when the autopilot finished it in time, else what happened.
  std::optional<std::string> level(int number) {
    // The number goes into the store before the scene opens, since the scene takes no argument
    // that says which level to play.
    game_.store.setInt(ProgressKeys::levelnumber, number);
    runtime_.openScene(kOffroadScene);
    runtime_.frame(kFrameSeconds);
    levelsGameManager* lg = levelsGameManager::instance.get();
    auto* pilot = plat::automation::findAutopilot(runtime_);
    if (!lg || !pilot) return "the off-road scene did not start";
    // Taken before the drive, because currentTime runs down while the level is played.
    const double limit = lg->currentTime + kFrameSeconds;  // the first frame counted down
    pilot->setAutopilot(true);
    while (!lg->isfinish && lg->istime) runtime_.frame(kFrameSeconds);
    if (lg->isfinish) return std::nullopt;
    const std::size_t targets = lg->directionobjectslist.size();
    // The last target isn't counted as a checkpoint, so a list of 10 reads "of 9". The test keeps
    // an empty list from wrapping the unsigned subtraction round.
    return "not finished by the autopilot within its " + minutes(limit) + " (" +
           std::to_string(lg->directionCount) + " of " +
           std::to_string(targets > 0 ? targets - 1 : 0) + " checkpoints passed)";
  }

  std::optional<std::string> track(int number) {
    game_.store.setInt(ProgressKeys::racelevel, number);
    game_.store.setInt(ProgressKeys::car, kRaceVehicle);
    runtime_.openScene(kRaceScene);
    racinggamemanager* rm = racinggamemanager::instance.get();
    // Steps until the race is under way, for at most 60 seconds of game time, about 3600 frames.
    // The autopilot takes over only after that.
    for (double t = 0.0; rm && !(rm->istime && rm->AI) && t < kRaceStartSeconds; t += kFrameSeconds)
      runtime_.frame(kFrameSeconds);
    auto* pilot = plat::automation::findAutopilot(runtime_);
    if (!rm || !rm->istime || !pilot) return "the race did not start";
    const double limit = rm->currentTime;
    pilot->setAutopilot(true);
    while (!rm->isfinish && rm->istime) runtime_.frame(kFrameSeconds);
    const auto& events = game_.analytics.events;
    // isfinish is also set when the opponent gets there first, so a win is told by its analytics
    // event. The events belong to this Drive alone, so an earlier win can't count here.
    const bool won = std::any_of(events.begin(), events.end(), [](const std::string& e) {
      return e.find("levelfinish") != std::string::npos;
    });
    if (won) return std::nullopt;
    if (rm->isfinish) return "the opponent reached the line before the autopilot";
    return "not finished by the autopilot within its " + minutes(limit);
  }

 private:
  // Declared first because game_ is built on it; members are destroyed in reverse, so it also
  // outlives game_.
  plat::Runtime runtime_;
  bench::GameServices game_{runtime_};
  kit::LevelFolder folder_;
};

// Only the numbers the scenes play can be driven there.
bool drivable(const ContentFile& file) {
  const int count = file.kind == Kind::level ? kOffroadLevelCount : kRaceTrackCount;
  return file.number && *file.number < count;
}

// Nothing means either a finished drive or a file whose number the scenes don't play. A new Drive
// for each file keeps stored progress and events from carrying over.
std::optional<std::string> driven(const fs::path& folder, const ContentFile& file) {
  if (!drivable(file)) return std::nullopt;
  Drive drive(folder);
  return file.kind == Kind::level ? drive.level(*file.number) : drive.track(*file.number);
}

}  // namespace

int checkContent(const fs::path& folder, bool prove) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "offroad: --check-content: %s is no folder\n", folder.c_str());
    return kUsageError;
  }
  std::vector<ContentFile> files = filesOf(folder, Kind::level);
  // Levels are reported before tracks, each group in its own sorted order.
  for (ContentFile& track : filesOf(folder, Kind::track)) files.push_back(std::move(track));
  if (files.empty()) {
    std::fprintf(stderr, "offroad: --check-content: %s holds no levels/*.json or tracks/*.json\n",
                 folder.c_str());
    return kUsageError;
  }
  // The lines are the report; the game's own log of the drives would bury them.
  plat::Log::setEchoLevel(plat::LogLevel::error);
  std::size_t problems = 0;
  for (const ContentFile& file : files) {
    std::vector<std::string> lines = problemsOf(file);
    // Only files without problems are driven, so a drive's failure is never listed beside the
    // content problem that may have caused it.
    if (prove && lines.empty())
      if (const auto failed = driven(folder, file)) lines.push_back(file.shown + ": " + *failed);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    problems += lines.size();
  }
  std::printf("%zu files checked%s: %zu problem%s\n", files.size(), prove ? " and driven" : "",
              problems, problems == 1 ? "" : "s");
  return problems == 0 ? kExitOk : kExitFailed;
}

}  // namespace app
