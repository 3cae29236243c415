// Every shipped level in the real scene, and every shipped track file: each
// reads without a warning, has a ground of its place with a road or track
// along its corridor, its sky is its fog's colour, and no two levels share
// both sky and ground.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "offroad/levelsGameManager.h"
#include "platform/core/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kit/level_file.h"
#include "shell/ProgressKeys.h"
#include "tests/support/game_scenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Serves for levels and tracks alike, both numbered 0 to 9.
constexpr int kLevelCount = 10;

std::string levelFile(int level) {
  return "levels/level" + std::to_string(level) + ".json";
}

class LevelLooksTest : public ::testing::Test, protected test_support::GameScenes {};

// Gives the set below a text it can order and compare; only red, green and blue count.
std::string colourKey(plat::Color c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

TEST_F(LevelLooksTest, EachLevelHasAGroundWithARoadAndASkyOfItsFogAndNoTwoLookAlike) {
  std::set<std::pair<std::string, std::string>> looks;
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Stored before the scene opens, because the controller takes its active level from the store;
    // the check on activeLevel confirms that it did.
    services.store.setInt(ProgressKeys::levelnumber, level);
    runtime.openScene(2);
    runtime.frame(kFrameSeconds);
    levelsGameManager* lg = levelsGameManager::instance.get();
    ASSERT_NE(lg, nullptr);
    ASSERT_EQ(lg->activeLevel, level);
    const plat::GameObject* ground = lg->levels[static_cast<std::size_t>(level)]->child("Terrain");
    ASSERT_NE(ground, nullptr);
    const auto& look = ground->getBehaviour<plat::MeshRenderer>()->material->ground;
    ASSERT_NE(look, nullptr);
    EXPECT_GT(look->route.halfWidthM, 0.0f) << "a track along the route";
    EXPECT_NE(look->route.surface.tint, look->base.tint) << "the track stands out";
    // The fog is read afresh from the level's file, so the camera's sky is compared with the data
    // and not with another value from the scene.
    const plat::Color fog = kit::readLevel(plat::assetPath(levelFile(level))).fog.color;
    const plat::Color sky = lg->rccCam->getBehaviour<plat::Camera>()->backgroundColor;
    EXPECT_EQ(sky, fog);
    // emplace reports false when the pair is already there. Two levels may share a sky or a
    // ground, but not both.
    EXPECT_TRUE(looks.emplace(colourKey(look->base.tint), colourKey(sky)).second)
        << "looks like an earlier level";
  }
}

TEST(ShippedGroundsTest, EveryLevelAndTrackReadsCleanlyWithARoadOnAGroundOfItsPlace) {
  for (const char* kind : {"levels/level", "tracks/track"})
    for (int i = 0; i < kLevelCount; ++i) {
      // Gives "levels/level0.json" to "levels/level9.json", then the same numbers under
      // "tracks/track".
      const std::string file = kind + std::to_string(i) + ".json";
      SCOPED_TRACE(file);
      const kit::LevelDescription level = kit::readLevel(plat::assetPath(file));
      EXPECT_EQ(level.warnings, 0u);
      EXPECT_FALSE(level.road.surface.empty());
      // A road with the terrain's own texture would not show against it.
      EXPECT_NE(level.road.surface, level.terrain.texture);
    }
}

}  // namespace
