// A level's card shows its ground, its start, checkpoints and finish where they
// lie, framed in the colour of the level's air; the cards of a level panel are
// drawn when the panel first opens.
#include "scenes/kit/level_cards.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/render/texture.h"

namespace {

using plat::Color;
using plat::Vec3;

struct Pixel {
  int r, g, b;
};

Pixel at(const plat::Texture& card, int x, int y) {
  const auto i = static_cast<std::size_t>((y * card.width() + x) * 4);
  const auto& t = card.texels();
  return {t[i], t[i + 1], t[i + 2]};
}

// The nearest pixels around (x, y) that `wanted` accepts, if any.
template <class Test>
bool anyNear(const plat::Texture& card, int x, int y, Test wanted) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (wanted(at(card, x + dx, y + dy))) return true;
  return false;
}

// A flat 80 m square with the route from the south-west corner to the north-east one.
kit::LevelDescription diagonalLevel() {
  kit::LevelDescription level;
  level.fog.color = {0.2f, 0.4f, 0.8f, 1.0f};
  level.terrain.generator.columns = 9;
  level.terrain.generator.rows = 9;
  level.terrain.generator.cellSizeM = 10.0f;
  level.terrain.heightsM.assign(81, 0.0f);
  level.terrain.texture = "mud";
  level.spawnPoints.push_back({.name = "startPoint1", .at = {-20, 0, -20}});
  level.route.push_back({.at = {20, 0, 20}});
  level.checkpoints.push_back({.at = {0, 0, 0}});
  level.triggers.push_back({.behaviour = "levelmanager", .at = {20, 0, 20}});
  return level;
}

TEST(LevelCard, ShowsTheStartTheCheckpointAndTheFinishInsideTheLevelsOwnFrame) {
  const auto card = kit::drawLevelCard(diagonalLevel());
  ASSERT_EQ(card->width(), kit::kLevelCardWidthPx);
  ASSERT_EQ(card->height(), kit::kLevelCardHeightPx);
  const Pixel corner = at(*card, 0, 0);
  EXPECT_NEAR(corner.r, 51, 1);
  EXPECT_NEAR(corner.g, 102, 1);
  EXPECT_NEAR(corner.b, 204, 1);
  // 60 m of the world across the card's 76 px height: 0.79 m a pixel, the origin in the middle.
  const auto green = [](Pixel p) { return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 60; };
  const auto gold = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 120; };
  const auto black = [](Pixel p) { return p.r < 40 && p.g < 40 && p.b < 40; };
  const auto white = [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; };
  EXPECT_TRUE(anyNear(*card, 45, 63, green)) << "the start, south-west";
  EXPECT_TRUE(anyNear(*card, 70, 38, gold)) << "the checkpoint, in the middle";
  EXPECT_TRUE(anyNear(*card, 95, 13, black) && anyNear(*card, 95, 13, white))
      << "the chequered finish, north-east";
  const Pixel ground = at(*card, 20, 30);
  EXPECT_GT(ground.r, ground.b) << "mud is brown";
}

TEST(LevelCard, ALevelWithoutARouteStillGetsACard) {
  kit::LevelDescription bare = diagonalLevel();
  bare.spawnPoints.clear();
  bare.route.clear();
  bare.checkpoints.clear();
  bare.triggers.clear();
  const auto card = kit::drawLevelCard(bare);
  EXPECT_EQ(card->width(), kit::kLevelCardWidthPx);
  EXPECT_EQ(card->texels().size(),
            static_cast<std::size_t>(kit::kLevelCardWidthPx * kit::kLevelCardHeightPx * 4));
}

TEST(LevelCard, APanelDrawsItsCardsWhenItFirstOpens) {
  {
    plat::Runtime runtime;
    plat::GameObject& panel = *runtime.createObject("trackPanel");
    panel.setActive(false);
    kit::drawLevelCardsWhenOpened(panel, true, 2);
    runtime.frame(1.0 / 60);
    EXPECT_EQ(plat::Textures::find(kit::levelCardName(true, 0)), nullptr);
    panel.setActive(true);
    runtime.frame(1.0 / 60);
  }  // the scene's end waits for its cards
  EXPECT_NE(plat::Textures::find(kit::levelCardName(true, 0)), nullptr);
  EXPECT_NE(plat::Textures::find(kit::levelCardName(true, 1)), nullptr);
  EXPECT_EQ(plat::Textures::find(kit::levelCardName(true, 2)), nullptr);
}

}  // namespace
