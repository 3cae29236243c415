/*
 * Decides whether a level, once read, can be finished in a given scene, and builds a simple
 * replacement when it cannot. readPlayableLevel reads the file, passes the result to playProblems
 * and returns it only if no problem comes back; otherwise it logs the problems and returns
 * plainLevel under the same source name. The Checker behind playProblems collects its findings in
 * one list and does not stop at the first, so they are reported together. plainLevel builds from
 * the same PlayNeeds that the check reads, so a new need usually touches both.
 */
#include "scenes/kit/level_check.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"

using plat::Vec3;

namespace kit {
namespace {

std::string shown(Vec3 v) {
  std::ostringstream out;
  out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
  return out.str();
}

std::string counted(std::size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// Spells a position as the file does: entry("route", 2) gives route[2].at.
std::string entry(const char* list, std::size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "].at";
}

// The ground's grid lies centred on the origin.
struct GroundSpan {
  float halfWidthM = 0.0f;
  float halfLengthM = 0.0f;

  // N samples enclose N - 1 cells, so 129 columns of 2 m cells reach 128 m either side of the
  // origin. The floor of 2 samples keeps at least one cell, even for a description that did not
  // come through the reader.
  explicit GroundSpan(const TerrainDescription& terrain) {
    const plat::TerrainSettings& s = terrain.generator;
    halfWidthM = 0.5f * static_cast<float>(std::max(s.columns, 2) - 1) * s.cellSizeM;
    halfLengthM = 0.5f * static_cast<float>(std::max(s.rows, 2) - 1) * s.cellSizeM;
  }
  // Points exactly on the edge count as on the ground; y plays no part.
  bool holds(Vec3 at) const {
    return std::abs(at.x) <= halfWidthM && std::abs(at.z) <= halfLengthM;
  }
  std::string said() const {
    std::ostringstream out;
    out << "lies off the ground, which spans x from " << -halfWidthM << " to " << halfWidthM
        << " and z from " << -halfLengthM << " to " << halfLengthM;
    return out.str();
  }
};

// Keeps references to the level and the needs, so both must outlive it; playProblems uses it
// within one expression.
class Checker {
 public:
  Checker(const LevelDescription& level, const PlayNeeds& needs)
      : level_(level), needs_(needs), ground_(level.terrain) {}

  std::vector<ContentProblem> run() {
    spawnPoints();
    finish();
    route();
    onGround("checkpoints", level_.checkpoints);
    onGround("route", level_.route);
    // Moves the list out of the member, so run() serves one call per Checker.
    return std::move(problems_);
  }

 private:
  void add(std::string field, std::string problem) {
    problems_.push_back({std::move(field), std::move(problem)});
  }

  void onGround(const char* list, const std::vector<Placement>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!ground_.holds(entries[i].at))
        add(entry(list, i), "is " + shown(entries[i].at) + ": " + ground_.said());
  }

  void spawnPoints() {
    for (const std::string& name : needs_.spawnPoints)
      if (std::none_of(level_.spawnPoints.begin(), level_.spawnPoints.end(),
                       [&](const Placement& p) { return p.name == name; }))
        add("spawnPoints", "has no start point named \"" + name + "\", where this scene starts");
    // A start point can be listed twice, once for its height here and once for its x and z below.
    for (std::size_t i = 0; i < level_.spawnPoints.size(); ++i)
      if (level_.spawnPoints[i].at.y < 0.0f)
        add(entry("spawnPoints", i), "is " + shown(level_.spawnPoints[i].at) +
                                         ": under the ground; y is the height above it and "
                                         "must be 0 or more");
    onGround("spawnPoints", level_.spawnPoints);
  }

  void finish() {
    const auto& triggers = level_.triggers;
    const auto isFinish = [&](const Placement& p) { return p.behaviour == needs_.finishBehaviour; };
    // Only the first trigger with the finish behaviour is looked at.
    const auto found = std::find_if(triggers.begin(), triggers.end(), isFinish);
    if (found == triggers.end()) {
      add("triggers",
          "has no finish: no trigger has the behaviour \"" + needs_.finishBehaviour + "\"");
      // Without a finish, found is the end iterator and must not be read below.
      return;
    }
    const auto i = static_cast<std::size_t>(found - triggers.begin());
    if (!ground_.holds(found->at))
      add(entry("triggers", i), "is " + shown(found->at) + ": the finish " + ground_.said());
  }

  void route() {
    const std::size_t targets = level_.route.size();
    if (needs_.routeAdvancesAtCheckpoints) {
      const std::size_t checkpoints = level_.checkpoints.size();
      if (checkpoints == 0)
        add("checkpoints",
            "lists none: the route moves on to its next target at each checkpoint, so it would "
            "never leave its first");
      // Two checkpoints need three targets. With no checkpoints and no targets, both this problem
      // and the one above are listed.
      if (targets < checkpoints + 1)
        add("route", "has " + counted(targets, "target") +
                         ": it needs one at each checkpoint and one at the finish, " +
                         std::to_string(checkpoints + 1) + " in all");
    }
    // A least of 0 switches this test off, since no size is below it.
    if (targets < needs_.leastRoutePoints)
      add("route", "has " + counted(targets, "point") + ": the opponent needs at least " +
                       std::to_string(needs_.leastRoutePoints) + " to drive along");
  }

  const LevelDescription& level_;
  const PlayNeeds& needs_;
  GroundSpan ground_;
  std::vector<ContentProblem> problems_;
};

// Along the corridor, which runs straight along +z through the origin.
constexpr float kStartZ = -90.0f;
// Each z gives one checkpoint and one route target, so the values must rise from the start towards
// the finish to stay in driving order.
constexpr float kCheckpointsZ[] = {-45.0f, 0.0f};
constexpr float kFinishZ = 45.0f;
constexpr float kPastFinishZ = 80.0f;  // where a race's cars roll on to

}  // namespace

std::vector<ContentProblem> playProblems(const LevelDescription& level, const PlayNeeds& needs) {
  return Checker(level, needs).run();
}

LevelDescription plainLevel(const PlayNeeds& needs, std::string source) {
  LevelDescription level;
  // The file name without folder or extension, level3 for levels/level3.json. It is taken before
  // the next line moves source away.
  level.name = std::filesystem::path(source).stem().string();
  level.source = std::move(source);
  level.timeLimitMinutes = 1.5f;
  level.terrain.generator.columns = 129;
  level.terrain.generator.rows = 129;
  level.terrain.generator.amplitudeM = 4.0f;
  level.terrain.corridorXZ = {{0.0f, -110.0f}, {0.0f, 110.0f}};
  level.road.surface = "dirt";
  level.scatter = {.trees = 30, .rocks = 10, .seed = 5};
  // Centres the row of starts on the corridor, 4 m apart: two stand at x = -2 and 2, three at -4,
  // 0 and 4.
  const float count = static_cast<float>(needs.spawnPoints.size());
  for (std::size_t i = 0; i < needs.spawnPoints.size(); ++i)
    level.spawnPoints.push_back(
        {.name = needs.spawnPoints[i],
         .at = {4.0f * (static_cast<float>(i) - 0.5f * (count - 1.0f)), 1.0f, kStartZ}});
  for (float z : kCheckpointsZ) {
    // Read before the push, so a checkpoint and its target share a number, starting at 0.
    const std::string n = std::to_string(level.checkpoints.size());
    level.checkpoints.push_back({.name = "checkpoint" + n,
                                 .behaviour = needs.checkpointBehaviour,
                                 .at = {0.0f, 0.0f, z},
                                 .sizeM = {14.0f, 5.0f, 2.0f}});
    level.route.push_back({.name = "target" + n, .at = {0.0f, 1.0f, z}});
  }
  // The third target, which makes up the checkpoints + 1 that Checker::route asks for.
  level.route.push_back({.name = "finishTarget", .at = {0.0f, 1.0f, kFinishZ}});
  if (!needs.routeAdvancesAtCheckpoints)
    level.route.push_back({.name = "pastFinish", .at = {0.0f, 1.0f, kPastFinishZ}});
  level.triggers.push_back({.name = "finish",
                            .behaviour = needs.finishBehaviour,
                            .at = {0.0f, 0.0f, kFinishZ},
                            .sizeM = {16.0f, 5.0f, 4.0f}});
  // Runs last, so it sees the finish already in place as the first trigger. An empty function is
  // skipped, since calling it would throw.
  if (needs.furnishPlainLevel) needs.furnishPlainLevel(level);
  return level;
}

std::filesystem::path levelFileIn(const plat::Runtime& runtime, const std::string& relative) {
  if (const auto* other = runtime.services().find<LevelFolder>()) return other->folder / relative;
  return plat::assetPath(relative);
}

LevelDescription readPlayableLevel(const std::filesystem::path& file, const PlayNeeds& needs) {
  LevelDescription level = readLevel(file);
  if (!level.readable) {
    plat::Log::warning(level.source + ": the plain level is played instead");
    return plainLevel(needs, level.source);
  }
  const std::vector<ContentProblem> problems = playProblems(level, needs);
  // Warnings from reading do not by themselves replace the level: a field that fell back to its
  // default is accepted as long as the result can be played.
  if (problems.empty()) return level;
  for (const ContentProblem& p : problems)
    plat::Log::warning(level.source + ": " + p.field + " " + p.problem);
  plat::Log::warning(level.source + " cannot be played; the plain level is played instead");
  return plainLevel(needs, level.source);
}

}  // namespace kit
