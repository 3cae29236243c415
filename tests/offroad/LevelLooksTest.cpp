// Every shipped level in the real scene: its ground is a texture the scene
// has (a misspelt name would leave it untextured), its sky is its fog's
// colour, and no two levels share both sky and ground.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "offroad/levelsGameManager.h"
#include "platform/core/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kit/level_file.h"
#include "shell/ProgressKeys.h"
#include "tests/support/game_scenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLevelCount = 10;

class LevelLooksTest : public ::testing::Test, protected test_support::GameScenes {};

TEST_F(LevelLooksTest, EachLevelHasATexturedGroundAndASkyOfItsFogAndNoTwoLookAlike) {
  std::set<std::pair<const plat::Texture*, std::string>> looks;
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    services.store.setInt(ProgressKeys::levelnumber, level);
    runtime.openScene(2);
    runtime.frame(kFrameSeconds);
    levelsGameManager* lg = levelsGameManager::instance.get();
    ASSERT_NE(lg, nullptr);
    ASSERT_EQ(lg->activeLevel, level);
    const plat::GameObject* ground = lg->levels[static_cast<std::size_t>(level)]->child("Terrain");
    ASSERT_NE(ground, nullptr);
    const plat::Texture* texture =
        ground->getBehaviour<plat::MeshRenderer>()->material->mainTexture.get();
    EXPECT_NE(texture, nullptr);
    const plat::Color fog =
        kit::readLevel(plat::assetPath("levels/level" + std::to_string(level) + ".json")).fog.color;
    const plat::Color sky = lg->rccCam->getBehaviour<plat::Camera>()->backgroundColor;
    EXPECT_EQ(sky, fog);
    const std::string skyKey =
        std::to_string(sky.r) + " " + std::to_string(sky.g) + " " + std::to_string(sky.b);
    EXPECT_TRUE(looks.emplace(texture, skyKey).second) << "looks like an earlier level";
  }
}

}  // namespace
