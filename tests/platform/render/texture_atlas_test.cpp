// Pictures packed into one atlas: each is found again as a sprite whose uv
// reaches exactly its texels, beside a white block for plain rects.
#include "platform/render/texture_atlas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds an opaque piece of one red value. Since each piece in a test has its own value, reading a
// texel's red tells which piece it belongs to.
plat::AtlasPiece solidPiece(const char* name, int w, int h, std::uint8_t red) {
  plat::AtlasPiece piece{.name = name, .width = w, .height = h, .rgba = {}};
  for (int i = 0; i < w * h; ++i) piece.rgba.insert(piece.rgba.end(), {red, 0, 0, 255});
  return piece;
}

// Finds the texel that contains `uv`. Flooring means a uv exactly on a texel border reads the
// texel after it, so callers step half a texel to land on a centre.
std::uint8_t redAt(const plat::Texture& t, plat::Vec2 uv) {
  const int x = static_cast<int>(std::floor(uv.x * static_cast<float>(t.width())));
  const int y = static_cast<int>(std::floor(uv.y * static_cast<float>(t.height())));
  return t.texels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
}

TEST(TextureAtlasTest, EachPieceIsASpriteOverItsOwnTexels) {
  auto tall = solidPiece("atlas-test-tall", 20, 60, 100);
  // At two texels a pixel, the 10 px corner covers 20 texels of the atlas, while `cornerPx` itself
  // stays in pixels on the sprite.
  tall.texelsPerPx = 2.0f;
  tall.cornerPx = 10.0f;
  tall.outsetPx = 3.0f;
  const auto atlas = plat::publishAtlas(
      "atlas-test", {solidPiece("atlas-test-wide", 200, 10, 200), std::move(tall)});
  ASSERT_TRUE(atlas);
  EXPECT_EQ(plat::Textures::find("atlas-test"), atlas);
  ASSERT_TRUE(atlas->whiteUv);
  EXPECT_EQ(redAt(*atlas, *atlas->whiteUv), 255);

  const auto wide = plat::Textures::findSprite("atlas-test-wide");
  const auto high = plat::Textures::findSprite("atlas-test-tall");
  ASSERT_TRUE(wide && high);
  EXPECT_EQ(wide->texture, atlas);
  const plat::Vec2 texel{1.0f / static_cast<float>(atlas->width()),
                         1.0f / static_cast<float>(atlas->height())};
  // Dividing a uv span by the size of one texel turns it back into texels, whatever size the atlas
  // was given.
  EXPECT_NEAR((wide->uvMax.x - wide->uvMin.x) / texel.x, 200.0f, 1e-3f);
  EXPECT_NEAR((high->uvMax.y - high->uvMin.y) / texel.y, 60.0f, 1e-3f);
  // The sprite's uv limits lie on the outer borders of its texels. Half a texel inwards reads the
  // first or last texel of the piece; half a texel outwards, as checked further down, reads the
  // empty padding that keeps neighbours from bleeding in.
  EXPECT_EQ(redAt(*atlas, wide->uvMin + texel * 0.5f), 200);
  EXPECT_EQ(redAt(*atlas, wide->uvMax - texel * 0.5f), 200);
  EXPECT_EQ(redAt(*atlas, high->uvMin + texel * 0.5f), 100);
  EXPECT_EQ(redAt(*atlas, high->uvMin - texel * 0.5f), 0) << "padding around each piece";
  EXPECT_FLOAT_EQ(high->cornerPx, 10.0f);
  EXPECT_NEAR(high->cornerUv.x / texel.x, 20.0f, 1e-3f) << "10 px at 2 texels a px";
  EXPECT_FLOAT_EQ(high->outsetPx, 3.0f);
}

TEST(TextureAtlasTest, PiecesThatCannotBePackedAreLeftOut) {
  plat::AtlasPiece short_ = solidPiece("atlas-test-short", 4, 4, 50);
  // A 4 × 4 piece needs 64 bytes; with 8 its stated size no longer matches its data, and it has to
  // be refused. The good piece in the same call must still be published.
  short_.rgba.resize(8);
  plat::publishAtlas("atlas-test-bad", {solidPiece("atlas-test-huge", 2000, 2, 50),
                                        std::move(short_), solidPiece("atlas-test-ok", 4, 4, 50)});
  EXPECT_FALSE(plat::Textures::findSprite("atlas-test-huge"));
  EXPECT_FALSE(plat::Textures::findSprite("atlas-test-short"));
  EXPECT_TRUE(plat::Textures::findSprite("atlas-test-ok"));
}

TEST(TextureAtlasTest, ATextureNameIsASpriteOverTheWholeTexture) {
  // A texture that was not put in an atlas can be looked up by the same call, so its sprite spans
  // uv 0 to 1.
  const auto sprite = plat::Textures::findSprite("white");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->uvMin, plat::Vec2(0.0f));
  EXPECT_EQ(sprite->uvMax, plat::Vec2(1.0f));
  EXPECT_FALSE(plat::Textures::findSprite("no-such-picture"));
}

}  // namespace
