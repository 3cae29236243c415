// The font's atlas: whatever size is asked for, every glyph is baked inside
// the atlas above its white rows, drawn, and measured as at the usual size;
// a size whose glyphs do not fit is baked smaller, with an error logged.
// Names in other scripts draw their letters, and pairs are kerned.
#include "platform/render/font.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

using plat::Font;
using plat::Log;
using plat::LogLevel;

// Writes only the one- and two-byte forms, so c has to stay below 0x800. U+00E9 gives 0xC0 | 3 =
// 0xC3, then 0x80 | 0x29 = 0xA9.
std::string utf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// Rows at the atlas's foot that are wholly opaque: the white patch.
int whiteRows(const plat::Texture& atlas) {
  const auto& texels = atlas.texels();
  int rows = 0;
  // Counts from the last row upwards; a row is added only once all its texels have passed, so a
  // partly white row ends the count without being in it.
  for (int y = atlas.height() - 1; y >= 0; --y, ++rows)
    for (int x = 0; x < atlas.width(); ++x)
      if (texels[static_cast<std::size_t>(y * atlas.width() + x)] != 0xff) return rows;
  return rows;
}

// Counts the texels with any ink at all, however faint, so zero means the glyph left nothing in
// its rectangle. The uv corners must lie within 0 to 1, since texels are indexed without a check.
int coverageIn(const plat::Texture& atlas, const Font::GlyphQuad& q) {
  int covered = 0;
  // Turns a uv coordinate into a texel index by cutting off the fraction: 0.25 of a 512-texel side
  // is 128. The loops stop before the max corner's index.
  const auto px = [&](float u, int size) { return static_cast<int>(u * static_cast<float>(size)); };
  for (int y = px(q.uvMin.y, atlas.height()); y < px(q.uvMax.y, atlas.height()); ++y)
    for (int x = px(q.uvMin.x, atlas.width()); x < px(q.uvMax.x, atlas.width()); ++x)
      if (atlas.texels()[static_cast<std::size_t>(y * atlas.width() + x)] > 0) ++covered;
  return covered;
}

// The atlas texels a quad shows, row by row.
std::vector<std::uint8_t> inkOf(const plat::Texture& atlas, const Font::GlyphQuad& q) {
  std::vector<std::uint8_t> ink;
  const auto px = [&](float u, int size) { return static_cast<int>(u * static_cast<float>(size)); };
  for (int y = px(q.uvMin.y, atlas.height()); y < px(q.uvMax.y, atlas.height()); ++y)
    for (int x = px(q.uvMin.x, atlas.width()); x < px(q.uvMax.x, atlas.width()); ++x)
      ink.push_back(atlas.texels()[static_cast<std::size_t>(y * atlas.width() + x)]);
  return ink;
}

// The ink of each glyph `text` draws.
std::vector<std::vector<std::uint8_t>> glyphsOf(const Font& font, const std::string& text) {
  std::vector<Font::GlyphQuad> quads;
  font.layout(text, {0.0f, 0.0f}, 40.0f, [&](const Font::GlyphQuad& q) { quads.push_back(q); });
  std::vector<std::vector<std::uint8_t>> inks;
  for (const auto& q : quads) inks.push_back(inkOf(*font.atlas(), q));
  return inks;
}

// Asks fontconfig directly instead of going through Font, so the test can tell a machine that
// lacks such a font from a Font that fails to find it.
bool someInstalledFontHas(char32_t c) {
  // This call makes a configuration of its own, which the caller owns and has to destroy, as
  // happens at the end.
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, c);
  // The pattern takes its own reference to the character set, so `wanted` still has to be
  // destroyed separately below.
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* found = FcFontList(config, pattern, fields);
  // Read before the set is destroyed, and guarded because the listing can come back null.
  const bool has = found && found->nfont > 0;
  if (found) FcFontSetDestroy(found);
  FcObjectSetDestroy(fields);
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return has;
}

struct Name {
  const char* script;
  std::string text;
  // Counted in characters, not bytes: the three CJK letters take nine bytes in UTF-8 but have to
  // give three quads.
  std::size_t letters;
  char32_t sample;  // a letter the main font may lack
};

TEST(FontTest, NamesInOtherScriptsDrawTheirLettersNotTheMissingGlyphBox) {
  const auto font = Font::loadDefault();
  ASSERT_NE(font, nullptr) << "DejaVu Sans is part of the build's dependencies";
  // A private-use character of the last plane: no font draws it, so it shows the box.
  const auto box = glyphsOf(*font, "\U0010FFFD");
  ASSERT_EQ(box.size(), 1u);
  for (const Name& name : {Name{"Greek", "Αλέξανδρος", 10, U'Α'},
                           Name{"Cyrillic", "Людмила", 7, U'Л'}, Name{"CJK", "王小明", 3, U'王'}}) {
    SCOPED_TRACE(name.script);
    // Without such a font the box is the right result, so the test is skipped, not failed. The
    // skip returns from the whole test at the first script that lacks a font.
    if (!someInstalledFontHas(name.sample)) {
      GTEST_SKIP() << "no installed font has " << name.script << " letters";
    }
    const auto glyphs = glyphsOf(*font, name.text);
    ASSERT_EQ(glyphs.size(), name.letters);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_NE(glyphs[i], box[0]) << "letter " << i << " is the box";
      int inked = 0;
      // Each comparison adds 0 or 1. The count is needed because a blank glyph would also differ
      // from the box.
      for (const std::uint8_t texel : glyphs[i]) inked += texel > 0;
      EXPECT_GT(inked, 20) << "letter " << i << " has ink";
    }
  }
}

TEST(FontTest, PairsAreKernedAsTheFontAsks) {
  const auto font = Font::loadDefault();
  ASSERT_NE(font, nullptr);
  // Each letter is measured alone, so no pair is kerned in this sum; "AV" measured together has to
  // come out more than half a pixel narrower.
  const float apart = font->measurePx("A", 40.0f) + font->measurePx("V", 40.0f);
  EXPECT_LT(font->measurePx("AV", 40.0f), apart - 0.5f);
  float secondLetterX = 0.0f;
  int seen = 0;
  font->layout("AV", {0.0f, 0.0f}, 40.0f, [&](const Font::GlyphQuad& q) {
    // Quads arrive in text order, so the one seen when the counter stands at 1 is the V.
    if (seen++ == 1) secondLetterX = q.minPx.x;
  });
  float aloneX = 0.0f;
  // Draws the V alone, starting where the A's width ends, which is its place without kerning. Both
  // positions include the same space at the V's left edge, so their difference is the kerning.
  font->layout("V", {font->measurePx("A", 40.0f), 0.0f}, 40.0f,
               [&](const Font::GlyphQuad& q) { aloneX = q.minPx.x; });
  EXPECT_LT(secondLetterX, aloneX - 0.5f) << "the V is drawn closer to the A";
}

TEST(FontTest, AFileThatIsNotAFontGivesNoFont) {
  Log::setEchoLevel(LogLevel::error);
  const std::filesystem::path broken = testing::TempDir() + "not_a_font.ttf";
  {
    // The inner block closes the stream, so the text is on disk before the font is loaded.
    std::ofstream out(broken, std::ios::binary);
    out << "not a font at all";
  }
  EXPECT_EQ(Font::load(broken), nullptr);
  EXPECT_EQ(Font::load(testing::TempDir() + "no_such_font.ttf"), nullptr);
  std::filesystem::remove(broken);
}

struct Case {
  float askedPx;
  bool reported;  // an error says the size was not used
};

TEST(FontTest, EveryGlyphIsBakedInsideTheAtlasAndSizesThatDoNotFitAreBakedSmaller) {
  Log::setEchoLevel(LogLevel::error);
  const auto usual = Font::loadDefault();
  ASSERT_NE(usual, nullptr) << "DejaVu Sans is part of the build's dependencies";
  const float wagonPx = usual->measurePx("Wagon", 40.0f);
  for (const Case c : {Case{48.0f, false}, Case{400.0f, true}, Case{1e9f, true}, Case{-3.0f, true},
                       Case{std::numeric_limits<float>::quiet_NaN(), true}}) {
    SCOPED_TRACE("asked for " + std::to_string(c.askedPx) + " px");
    // Taken before loading, so that errors logged for earlier sizes are not counted again.
    const std::size_t mark = Log::count();
    const auto font = Font::load(Font::defaultFile(), c.askedPx);
    ASSERT_NE(font, nullptr);
    int errors = 0;
    for (const auto& line : Log::linesSince(mark))
      if (line.level == LogLevel::error && line.text.find("baked at") != std::string::npos)
        ++errors;
    // One error for each refused size, however many smaller ones are tried. The search goes by the
    // words "baked at", so rewording that message means changing this test.
    EXPECT_EQ(errors, c.reported ? 1 : 0);

    const plat::Texture& atlas = *font->atlas();
    const int white = whiteRows(atlas);
    EXPECT_GE(white, 8) << "the white patch for plain rects";
    // The v coordinate at which the white rows begin: 8 white rows in an atlas 512 high give 1 -
    // 8/512 = 0.984375.
    const float glyphsEndV = 1.0f - static_cast<float>(white) / static_cast<float>(atlas.height());
    std::string faults;
    // Jumps from 126 to 161, leaving out the control characters and the no-break space; the plain
    // space, 32, is left out by starting at 33. These have no ink and would count as faults.
    for (char32_t ch = 33; ch < 256; ch = ch == 126 ? 161 : ch + 1)
      font->layout(utf8(ch), {0.0f, 0.0f}, 40.0f, [&](const Font::GlyphQuad& q) {
        // The first fault that applies is the one named. The bounds are tested before coverageIn,
        // which would otherwise index texels outside the atlas. The negated comparison also
        // catches a width that is NaN.
        const char* fault = !(q.minPx.x < q.maxPx.x)               ? "no size"
                            : q.uvMin.x < 0.0f || q.uvMin.y < 0.0f ? "outside the atlas"
                            : q.uvMax.x > 1.0f                     ? "outside the atlas"
                            : q.uvMax.y > glyphsEndV               ? "in the white rows"
                            : coverageIn(atlas, q) == 0            ? "not drawn"
                                                                   : nullptr;
        // Faults are gathered into one string, so a failing size lists all its bad glyphs in a
        // single message.
        if (fault) faults += "U+" + std::to_string(ch) + " " + fault + "; ";
      });
    EXPECT_EQ(faults, "");
    // Widths depend on the size drawn, not the size baked: a word 120 px wide may differ by no
    // more than 6 px.
    EXPECT_NEAR(font->measurePx("Wagon", 40.0f), wagonPx, 0.05f * wagonPx);
  }
}

}  // namespace
