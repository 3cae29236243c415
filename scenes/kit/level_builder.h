// A level or track put into a scene from its description: a root object
// named after the level holding its ground and scenery, spawn points, route
// targets, checkpoint gates, coins, trigger volumes, props and cameras. The
// scene says which behaviour each name stands for; the file only names them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime.h"
#include "scenes/kit/level_file.h"
#include "scenes/kit/terrain_builder.h"

namespace kit {

using PlacementAttach = std::function<void(plat::GameObject& object, const Placement& placement)>;

// Behaviour name → how the scene attaches it (and fills its fields).
class LevelBehaviours {
 public:
  LevelBehaviours& add(std::string name, PlacementAttach attach);
  const PlacementAttach* find(std::string_view name) const;

 private:
  std::map<std::string, PlacementAttach, std::less<>> byName_;
};

struct BuiltLevel {
  plat::Ref<plat::GameObject> root;
  Ground ground;
  std::vector<plat::Ref<plat::GameObject>> spawnPoints;
  std::vector<plat::Ref<plat::GameObject>> route;
  std::vector<plat::Ref<plat::GameObject>> checkpoints;
  std::vector<plat::Ref<plat::GameObject>> coins;
  std::vector<plat::Ref<plat::GameObject>> triggers;
  std::vector<plat::Ref<plat::GameObject>> props;
  std::vector<plat::Ref<plat::GameObject>> cameras;

  // nullptr when the level has no spawn point of that name.
  plat::GameObject* spawnPoint(std::string_view name) const;
};

// Every behaviour wakes once the whole level is built. A behaviour name the
// scene does not know is logged, naming the file and the entry, and the
// object is built without it.
BuiltLevel buildLevel(plat::Runtime& runtime, const LevelDescription& level,
                      const LevelBehaviours& behaviours = {}, plat::GameObject* parent = nullptr);

// The level's fog, sun, ambient light and sky, for the scene being built.
void applyLevelAir(plat::Runtime& runtime, const LevelDescription& level);

}  // namespace kit
