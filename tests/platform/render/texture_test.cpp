// Texture levels made for mipmaps, and coverage textures drawn as white with
// their bytes as alpha.
#include <gtest/gtest.h>

#include <vector>

#include "offscreen.h"
#include "platform/render/texture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TextureTest, HalvedLevelsAverageTwoByTwoBlocks) {
  struct Case {
    const char* what;
    Bytes texels;
    int width, height, channels;
    Bytes halved;
  };
  const std::vector<Case> cases{
      {"RGBA 2×2",
       {0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255},
       2,
       2,
       4,
       {64, 64, 64, 255}},
      {"one channel 4×2", {0, 4, 8, 12, 4, 8, 12, 16}, 4, 2, 1, {4, 12}},
      {"odd width repeats the edge", {10, 20, 30}, 3, 1, 1, {15}},
      {"a column stays one wide", {0, 100, 200, 100}, 1, 4, 1, {50, 150}},
      {"1×1 stays", {7}, 1, 1, 1, {7}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::halvedTexels(c.texels, c.width, c.height, c.channels), c.halved) << c.what;
}

TEST(TextureTest, CoverageTexturesKeepOneBytePerTexel) {
  auto t = plat::Texture::coverage(3, 2, Bytes(6, 0));
  t->setPixel(2, 1, {0.2f, 0.4f, 0.6f, 1.0f});
  EXPECT_EQ(t->channels(), 1);
  EXPECT_EQ(t->texels(), (Bytes{0, 0, 0, 0, 0, 255}));
}

// Under desktop GL and, as on phones, OpenGL ES 3.0.
class CoverageDrawTest : public test::OffscreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    openGlEs = GetParam();
    OffscreenTest::SetUp();
  }
};

INSTANTIATE_TEST_SUITE_P(BothFlavours, CoverageDrawTest, ::testing::Bool());

// Half coverage over the dark clear colour: white at half strength in every
// channel, which a texture read as red alone would not give.
TEST_P(CoverageDrawTest, DrawsWhiteWithItsBytesAsAlpha) {
  auto half = plat::Texture::coverage(8, 8, Bytes(64, 128));
  renderer->addOverlay([&](plat::SpriteBatch& batch, plat::Vec2 size) {
    batch.rect({{0.0f, 0.0f}, size}, {1, 1, 1, 1}, half);
  });
  drawFrame();
  const test::Pixel p = at(160, 90);
  for (int channel : {p.r, p.g, p.b}) {
    EXPECT_GT(channel, 128);
    EXPECT_LT(channel, 160);
  }
}

}  // namespace
