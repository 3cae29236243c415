// The style's atlas: the skins are rounded and shaded over a drop shadow,
// every icon the screens use is drawn from its SVG file, and a file that
// cannot be drawn is left out with a warning instead of failing the atlas,
// and the art is drawn again when a renderer has taken its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "scenes/kit/ui_icons.h"
#include "scenes/kit/ui_skins.h"
#include "scenes/kit/ui_style.h"

namespace {

namespace style = kit::style;

// The result refers into the list passed in, so the caller must keep that list alive. A missing
// name is recorded as a failure and the first piece is returned so the test can go on, which needs
// a list that isn't empty.
const plat::AtlasPiece& pieceNamed(const std::vector<plat::AtlasPiece>& pieces,
                                   const std::string& name) {
  for (const auto& p : pieces)
    if (p.name == name) return p;
  ADD_FAILURE() << "no piece " << name;
  return pieces.front();
}

// Rows follow one another from the top, four bytes per texel with alpha last. In a piece 128 wide,
// texel (3, 2) starts at byte (2 * 128 + 3) * 4 = 1036.
const std::uint8_t* texel(const plat::AtlasPiece& p, int x, int y) {
  return &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
}

TEST(UiStyleTest, SkinsAreRoundedShadedAndCastAShadowBelow) {
  const auto skins = style::drawSkins();
  for (const char* name : {style::kPanelSkin, style::kButtonSkin, style::kRoundSkin,
                           style::kFieldSkin, style::kFocusGlow})
    EXPECT_GT(pieceNamed(skins, name).cornerPx, 0.0f) << name << " is nine-sliced";
  const plat::AtlasPiece& panel = pieceNamed(skins, style::kPanelSkin);
  const int middle = panel.width / 2;
  // The outset is in pixels, so it is scaled to texels first. Four more texels step inside the
  // body's edge, and bodyBottom is the mirrored row at the other end.
  const int bodyTop = static_cast<int>(panel.outsetPx * panel.texelsPerPx) + 4;
  const int bodyBottom = panel.height - bodyTop - 1;
  EXPECT_EQ(texel(panel, middle, middle)[3], 255) << "the body is opaque";
  EXPECT_GT(texel(panel, middle, bodyTop)[0], texel(panel, middle, bodyBottom - 4)[0])
      << "lighter at the top";
  EXPECT_EQ(texel(panel, 0, 0)[3], 0) << "nothing past the rounded corner";
  // Four texels below the body's lower edge, in the outset where only the shadow is drawn.
  const int belowBody = panel.height - static_cast<int>(panel.outsetPx * panel.texelsPerPx) + 4;
  const std::uint8_t* shadow = texel(panel, middle, belowBody);
  EXPECT_GT(shadow[3], 20) << "the shadow below";
  EXPECT_LT(shadow[0], 10) << "and dark";
}

TEST(UiStyleTest, EveryIconTheScreensUseIsDrawn) {
  const auto icons = style::drawIcons(plat::assetPath("ui") / "icons");
  for (const char* name :
       {"pause",     "resume",    "restart",   "home",      "music",       "music-off",     "sound",
        "sound-off", "settings",  "back",      "next",      "lock",        "play",          "coin",
        "ad-badge",  "drive-2wd", "drive-4x4", "pedal-gas", "pedal-brake", "steering-wheel"}) {
    const plat::AtlasPiece& icon = pieceNamed(icons, style::icon(name));
    // The longer side is always 128 texels, or 64 px at two texels per pixel. The shorter one
    // follows the drawing's proportions, as the pedal shows below.
    EXPECT_EQ(std::max(icon.width, icon.height), 128) << name;
    EXPECT_FLOAT_EQ(icon.texelsPerPx, 2.0f) << name;
  }
  const plat::AtlasPiece& gas = pieceNamed(icons, style::icon("pedal-gas"));
  EXPECT_LT(gas.width, gas.height) << "a tall pedal keeps its shape";
}

TEST(UiStyleTest, AnIconFileThatCannotBeDrawnIsLeftOutWithAWarning) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "ui_icons_test";
  std::filesystem::create_directories(folder);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // on disk before drawIcons reads the folder.
  std::ofstream(folder / "broken.svg") << "<svg";
  std::ofstream(folder / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" )"
                                       R"(height="8"><circle cx="4" cy="4" r="3"/></svg>)";
  std::ofstream(folder / "notes.txt") << "not an icon";
  const std::size_t mark = plat::Log::count();
  const auto icons = style::drawIcons(folder);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].name, style::icon("dot"));
  const auto lines = plat::Log::linesSince(mark);
  // Lines of every level are counted, so notes.txt must be passed over without a word and only the
  // broken icon reported.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, plat::LogLevel::warning);
  EXPECT_NE(lines[0].text.find("broken.svg"), std::string::npos) << lines[0].text;
  // A folder that doesn't exist gives an empty list. It comes last so that anything it logs stays
  // out of the count above.
  EXPECT_TRUE(style::drawIcons(folder / "missing").empty());
}

// The atlas and the logo keep their pixels only until a renderer has its copy; a window made
// later in the same run (a second renderer) gets them drawn again.
TEST(UiStyleTest, ArtWhosePixelsARendererTookIsDrawnAgainForTheNext) {
  style::prepareUiAtlas();
  for (const char* name : {style::kAtlasName, style::kLogo}) {
    const auto texture = plat::Textures::find(name);
    ASSERT_TRUE(texture) << name;
    // With this flag off the pixels may be dropped after upload, so having them is a passing state
    // that prepareUiAtlas has to check for.
    EXPECT_FALSE(texture->keepTexels) << name << " is drawn by the renderer alone";
    ASSERT_FALSE(texture->texels().empty()) << name;
  }
  const auto uploaded = plat::Textures::find(style::kAtlasName);
  uploaded->dropTexels();  // as a renderer's upload does

  style::prepareUiAtlas();
  const auto again = plat::Textures::find(style::kAtlasName);
  // A new texture is registered under the same name instead of the old one being filled again.
  // Code that holds on to the old one won't see the new pixels, so it has to look it up again.
  ASSERT_NE(again, uploaded);
  EXPECT_EQ(again->texels().size(), static_cast<std::size_t>(again->width()) * again->height() * 4);
  const auto skin = plat::Textures::findSprite(style::kButtonSkin);
  ASSERT_TRUE(skin);
  // Sprites have to be registered again along with the atlas, or they would go on pointing at the
  // texture whose pixels are gone.
  EXPECT_EQ(skin->texture, again) << "the sprites name the new atlas";
  EXPECT_FALSE(plat::Textures::find(style::kLogo)->texels().empty());

  // No pixels have been dropped since the last call, so calling again must leave the registered
  // atlas as it is.
  const auto kept = plat::Textures::find(style::kAtlasName);
  style::prepareUiAtlas();
  EXPECT_EQ(plat::Textures::find(style::kAtlasName), kept) << "drawn once while its pixels last";
}

}  // namespace
