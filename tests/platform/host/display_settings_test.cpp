// The player's settings file laid over the shipped one, and the player's choices written
// back into it without losing anything else it holds.
#include "platform/host/display_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using plat::DisplaySettings;

// Shipped values unlike the built-in defaults, so a test sees which one it got.
constexpr const char* kShipped =
    R"({"fpsCap": 50, "vsync": true, "fullscreen": false, "windowWidthPx": 1024,
        "windowHeightPx": 600, "quality": "low", "storePageLink": "https://example.com"})";
// Must match the JSON above value for value. That text also holds storePageLink, which is no
// display setting and yet must raise no warning when the shipped file is read.
const DisplaySettings kShippedValues{.fpsCap = 50,
                                     .vsync = true,
                                     .fullscreen = false,
                                     .windowWidthPx = 1024,
                                     .windowHeightPx = 600,
                                     .quality = plat::RenderQuality::low};

// Binary mode keeps the bytes as they are, so a comparison before and after also notices a changed
// line ending.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the lines of every level, not just warnings, so a test that expects an empty string fails
// on any log line at all.
std::string warnings() {
  std::string all;
  for (const plat::LogLine& line : plat::Log::linesSince(0)) all += line.text + "\n";
  return all;
}

// Gives each test a fresh folder with a shipped file in it and no player file, nor even its parent
// folders; a test that wants one calls writePlayerFile first.
class DisplaySettingsTest : public testing::Test {
 protected:
  DisplaySettingsTest() {
    // Keeps the expected warnings out of the test output; they are still recorded for warnings()
    // to read.
    plat::Log::setEchoLevel(plat::LogLevel::error);
    plat::Log::clear();
    std::ofstream(shipped_) << kShipped;
  }
  void writePlayerFile(const std::string& text) const {
    fs::create_directories(player_.parent_path());
    std::ofstream(player_, std::ios::binary) << text;
  }
  DisplaySettings read() const { return plat::readDisplaySettings(shipped_, player_); }

  // Has to stay ahead of the two paths: members are initialised in the order of declaration, and
  // both paths are built from this folder.
  test_support::TempFolder folder_;
  fs::path shipped_ = folder_.path() / "settings.json";
  fs::path player_ = folder_.path() / "config" / "offroad" / "settings.json";
};

struct Layering {
  const char* name;
  std::optional<std::string> playerFile;  // none: there is no file
  DisplaySettings expected;
  // Each warning names the player's file first; empty: no warning at all.
  const char* warning;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Layering& l, std::ostream* out) {
  *out << l.name;
}

// Takes a plain function pointer, to which a lambda converts only if it captures nothing. The
// change is made to a copy, so the shared values stay as they are.
DisplaySettings shippedWith(void (*change)(DisplaySettings&)) {
  DisplaySettings s = kShippedValues;
  change(s);
  return s;
}

// A bad field falls back alone, a bad file as a whole. With fpsCap "fast" and vsync false the
// result is 50 and false; the cut-off text with fpsCap 30 gives 50, as nothing is taken from it.
// Field names are case-sensitive: fpscap is unknown and leaves fpsCap at 50.
const Layering kLayerings[] = {
    {"noPlayerFile", std::nullopt, kShippedValues, ""},
    {"goodFile", R"({"fpsCap": 30, "fullscreen": true, "windowWidthPx": 800})",
     shippedWith([](DisplaySettings& s) {
       s.fpsCap = 30;
       s.fullscreen = true;
       s.windowWidthPx = 800;
     }),
     ""},
    {"emptyObject", "{}", kShippedValues, ""},
    {"quality", R"({"quality": "high"})",
     shippedWith([](DisplaySettings& s) { s.quality = plat::RenderQuality::high; }), ""},
    {"automaticQuality", R"({"quality": "auto"})",
     shippedWith([](DisplaySettings& s) { s.quality = plat::RenderQuality::automatic; }), ""},
    {"unknownQualityTakesTheShippedOne", R"({"quality": "ultra"})", kShippedValues,
     ": quality is \"ultra\""},
    {"badFieldTakesTheShippedValue", R"({"fpsCap": "fast", "vsync": false})",
     shippedWith([](DisplaySettings& s) { s.vsync = false; }), ": fpsCap is \"fast\""},
    {"outOfRangeTakesTheShippedValue", R"({"windowHeightPx": 100000})", kShippedValues,
     ": windowHeightPx is 100000"},
    {"unknownFieldWarnsAndTheRestCounts", R"({"fpscap": 30, "vsync": false})",
     shippedWith([](DisplaySettings& s) { s.vsync = false; }), ": fpscap is 30: is not a known"},
    {"corruptJson", R"({"fpsCap": 30,)", kShippedValues, ": not valid JSON"},
    {"notAnObject", R"([{"fpsCap": 30}])", kShippedValues, ": the top level is"},
};

class DisplaySettingsLayering : public DisplaySettingsTest,
                                public testing::WithParamInterface<Layering> {};

TEST_P(DisplaySettingsLayering, ThePlayersFileOverridesTheShippedOneFieldByField) {
  const Layering& row = GetParam();
  if (row.playerFile) writePlayerFile(*row.playerFile);
  const std::string before = row.playerFile ? readText(player_) : "";

  EXPECT_EQ(read(), row.expected);
  const std::string seen = warnings();
  if (*row.warning == '\0') {
    EXPECT_EQ(seen, "");
  } else {
    // rfind with position 0 can match only at the start, so this tests for a prefix. The text must
    // open with the player's path followed by the expected words.
    EXPECT_EQ(seen.rfind(player_.string() + row.warning, 0), 0u) << seen;
  }
  // Reading never changes or replaces the file, however bad it is.
  EXPECT_EQ(fs::exists(player_), row.playerFile.has_value());
  if (row.playerFile) {
    EXPECT_EQ(readText(player_), before);
  }
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DisplaySettingsLayering, testing::ValuesIn(kLayerings),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DisplaySettingsTest, ABadShippedFieldTakesTheBuiltInDefault) {
  std::ofstream(shipped_) << R"({"fpsCap": -5, "vsync": true, "fullscreen": false,
                                 "windowWidthPx": 1024, "windowHeightPx": 600, "quality": "low"})";
  DisplaySettings expected = kShippedValues;
  // No layer lies beneath the shipped file but the built-in values, so the bad -5 is replaced from
  // there while the other fields stay as shipped.
  expected.fpsCap = DisplaySettings{}.fpsCap;
  EXPECT_EQ(read(), expected);
  EXPECT_EQ(warnings().rfind("settings.json: fpsCap is -5", 0), 0u) << warnings();
}

TEST_F(DisplaySettingsTest, SavingWritesOnlyTheNamedChoicesAndKeepsEveryOtherField) {
  // Holds one good field, one bad value and one unknown field; saving has to carry all three over
  // untouched, the bad one included.
  writePlayerFile(R"({"fpsCap": 30, "vsync": "maybe", "fromALaterVersion": {"a": [1, 2]}})");
  DisplaySettings changed = read();
  changed.fullscreen = true;
  changed.fpsCap = 144;  // not named, so not written

  ASSERT_TRUE(plat::saveChoices(player_, changed, {"fullscreen"}));

  const auto written = nlohmann::json::parse(readText(player_));
  // Comparing parsed JSON leaves the order of keys and the spacing free.
  EXPECT_EQ(written, nlohmann::json::parse(R"({"fpsCap": 30, "vsync": "maybe", "fullscreen": true,
                                               "fromALaterVersion": {"a": [1, 2]}})"));
  DisplaySettings expected = kShippedValues;
  expected.fpsCap = 30;
  expected.fullscreen = true;
  // fpsCap is 30 from the file and not the unsaved 144. The kept "maybe" is still no valid vsync,
  // so the shipped true applies.
  EXPECT_EQ(read(), expected);
  // Nothing of the temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(player_.parent_path()), {}), 1);
}

TEST_F(DisplaySettingsTest, SavingMakesTheMissingFoldersForThePlayerAlone) {
  // vsync and fullscreen are left at their built-in values, which must equal the shipped ones for
  // the file to hold just three fields. quality is copied from the shipped values so that it does
  // not count as a change.
  const DisplaySettings chosen{
      .fpsCap = 75, .windowWidthPx = 960, .windowHeightPx = 540, .quality = kShippedValues.quality};
  ASSERT_TRUE(plat::saveChoices(player_, chosen, plat::changedChoices(kShippedValues, chosen)));

  EXPECT_EQ(nlohmann::json::parse(readText(player_)),
            nlohmann::json::parse(R"({"fpsCap": 75, "windowWidthPx": 960,
                                      "windowHeightPx": 540})"));
  for (const fs::path& made : {player_.parent_path(), player_.parent_path().parent_path()}) {
    struct stat info {};
    ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
    // The mask drops the file type bits. 0700 leaves access to the owner alone, for both offroad
    // and config above it.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  EXPECT_EQ(warnings(), "");
}

TEST_F(DisplaySettingsTest, ACorruptFileIsKeptAsideBeforeANewOneIsWritten) {
  const std::string corrupt = R"({"fpsCap": 30, "vsync": fals)";
  writePlayerFile(corrupt);
  DisplaySettings chosen = kShippedValues;
  chosen.fullscreen = true;

  ASSERT_TRUE(plat::saveChoices(player_, chosen, {"fullscreen"}));

  // The fpsCap of 30 in the broken text is not rescued: the new file starts empty and receives the
  // named choice only.
  EXPECT_EQ(nlohmann::json::parse(readText(player_)),
            nlohmann::json::parse(R"({"fullscreen": true})"));
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(player_.parent_path()))
    if (entry.path() != player_) aside.push_back(entry.path());
  // One other entry means that the moved file is there and no temporary file was left behind.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].filename().string().rfind("settings.json.corrupt-", 0), 0u) << aside[0];
  EXPECT_EQ(readText(aside[0]), corrupt);
  EXPECT_NE(warnings().find("moved it to " + aside[0].string()), std::string::npos) << warnings();
}

TEST_F(DisplaySettingsTest, AFolderWhereTheFileShouldBeIsLeftAloneAndNothingIsWritten) {
  // This makes settings.json itself a folder with something in it, so any removal or move of it
  // would show below.
  fs::create_directories(player_ / "inside");
  DisplaySettings chosen = kShippedValues;
  chosen.fullscreen = true;

  EXPECT_FALSE(plat::saveChoices(player_, chosen, {"fullscreen"}));

  EXPECT_TRUE(fs::is_directory(player_ / "inside"));
  // The folder is still the single entry: neither a temporary file nor a moved copy was left
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(player_.parent_path()), {}), 1);
  EXPECT_EQ(warnings().rfind(player_.string() + ": ", 0), 0u) << warnings();
}

TEST(DisplaySettingsChanges, NameTheChoicesWhoseValuesDiffer) {
  const DisplaySettings before;
  DisplaySettings after = before;
  EXPECT_TRUE(plat::changedChoices(before, after).empty());
  after.vsync = !after.vsync;
  after.windowHeightPx = 1080;
  // The comparison includes order: the names come in the order in which the struct declares its
  // fields, vsync before windowHeightPx.
  EXPECT_EQ(plat::changedChoices(before, after),
            (std::vector<std::string_view>{"vsync", "windowHeightPx"}));
}

}  // namespace
