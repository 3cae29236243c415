// `offroad --bench level-build`: a level of many coins built into a scene,
// run for its first frame (every trigger volume placed in the physics world)
// and destroyed, at two sizes four times apart; each figure should grow in
// line with the coins. Then a file holding ten times a level's coin limit is
// read, which keeps the limit.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/bench.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/physics_world.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/level_file.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int kGridSide = 80;
constexpr float kSpacingM = 3.0f;

// Coins apart from each other on a grid over the middle of the ground, in layers.
plat::Vec3 coinPlace(int i) {
  const int layer = i / (kGridSide * kGridSide);
  return {-120.0f + kSpacingM * static_cast<float>(i % kGridSide),
          0.3f + kSpacingM * static_cast<float>(layer),
          -120.0f + kSpacingM * static_cast<float>((i / kGridSide) % kGridSide)};
}

kit::LevelDescription levelWithCoins(int coins) {
  kit::LevelDescription level;
  level.source = "generated.json";
  level.name = "generated";
  level.spawnPoints.push_back({.name = "spawn0"});
  for (int i = 0; i < coins; ++i)
    level.coins.push_back(
        {.name = "coin" + std::to_string(i), .at = coinPlace(i), .sizeM = {1.5f, 1.5f, 1.5f}});
  return level;
}

std::string fileWithCoins(int coins) {
  std::string text = R"({ "spawnPoints": [{ "at": [0, 1, 0] }], "coins": [)";
  char entry[64];
  for (int i = 0; i < coins; ++i) {
    const plat::Vec3 at = coinPlace(i);
    std::snprintf(entry, sizeof entry, R"(%s{ "at": [%.1f, %.1f, %.1f] })", i ? "," : "",
                  static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
    text += entry;
  }
  return text + "] }";
}

void measureBuild(int coins) {
  const kit::LevelDescription level = levelWithCoins(coins);
  plat::Runtime runtime;
  plat::PhysicsWorld physics{runtime};
  const auto start = Clock::now();
  const kit::BuiltLevel built = kit::buildLevel(runtime, level);
  const auto madeAt = Clock::now();
  runtime.frame(runtime.config().fixedStepSeconds);
  const auto ranAt = Clock::now();
  runtime.destroy(*built.root);
  runtime.frame(runtime.config().fixedStepSeconds);
  const auto goneAt = Clock::now();
  const std::string size = std::to_string(coins / 1000) + "k coins";
  bench::report("level build ms " + size, Millis(madeAt - start).count());
  bench::report("level first frame ms " + size, Millis(ranAt - madeAt).count());
  bench::report("level destroy ms " + size, Millis(goneAt - ranAt).count());
}

void measureReadOverLimit() {
  const int coins = 10 * static_cast<int>(kit::kLevelLimits.coins);
  const std::string text = fileWithCoins(coins);
  const auto start = Clock::now();
  const kit::LevelDescription level = kit::parseLevel(text, "generated.json");
  bench::report("level read ms " + std::to_string(coins / 1000) + "k coins in the file",
                Millis(Clock::now() - start).count());
  bench::report("level coins kept", static_cast<double>(level.coins.size()));
}

const bool registered = bench::registerBench("level-build", [] {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  for (int coins : {10000, 40000}) measureBuild(coins);
  measureReadOverLimit();
});

}  // namespace
