// Whether a level or track can be played to its end in the scene that plays
// it: start points on the ground, a finish, a route that leads there. A file
// that cannot be played (or read) gives way to a plain level made here, with
// ground, a start, a short route through two checkpoints and a finish.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "scenes/kit/level_file.h"

namespace kit {

// What a scene needs of its level. Names are the scene's behaviours and the
// start points it looks for.
struct PlayNeeds {
  std::vector<std::string> spawnPoints;  // each must be there
  std::string finishBehaviour;           // a trigger of it ends the run
  std::string checkpointBehaviour = kCheckpointBehaviour;
  // Off-road: the arrow and the autopilot move on to the next route target at
  // each checkpoint, so it needs checkpoints and a target past each of them.
  bool routeAdvancesAtCheckpoints = false;
  // A race: the opponent drives along the route.
  std::size_t leastRoutePoints = 0;
  // What the scene adds to the plain level besides the needs above (the
  // finish stand, its cameras); the finish is the level's first trigger.
  std::function<void(LevelDescription&)> furnishPlainLevel;
};

struct ContentProblem {
  std::string field;    // as the file spells it: spawnPoints[0].at
  std::string problem;  // what is wrong, and what it should be
};

std::vector<ContentProblem> playProblems(const LevelDescription& level, const PlayNeeds& needs);

LevelDescription plainLevel(const PlayNeeds& needs, std::string source);

// Where the play scenes read their levels and tracks ("levels/level3.json"):
// the game's content, unless a LevelFolder is a service of the runtime (the
// content check drives another folder's files so).
struct LevelFolder {
  std::filesystem::path folder;
};
std::filesystem::path levelFileIn(const plat::Runtime& runtime, const std::string& relative);

// The file's level; one that cannot be read or played warns, each problem
// on a line naming the file and the field, and gives the plain level.
LevelDescription readPlayableLevel(const std::filesystem::path& file, const PlayNeeds& needs);

}  // namespace kit
