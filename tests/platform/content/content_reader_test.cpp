/*
 * Checks that content files are read leniently: a bad value is replaced by a default and logged as
 * a warning, not thrown. The tests are tables. Each row parses a text or reads a file into a
 * Document, reads through its Field objects, then compares the value and the log lines written
 * since a mark. The mark has to be taken before the document is made, because an unreadable one
 * warns while it is being loaded.
 */
#include "platform/content/content_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace plat::content;
using plat::Vec3;

// Takes a mark from an earlier plat::Log::count() and keeps just the warnings logged after it, so
// lines from other rows or of other levels do not disturb the counts.
std::vector<std::string> warningsSince(std::size_t mark) {
  std::vector<std::string> texts;
  for (const auto& line : plat::Log::linesSince(mark))
    if (line.level == plat::LogLevel::warning) texts.push_back(line.text);
  return texts;
}

class ContentReaderTest : public ::testing::Test {
 protected:
  // The rows cause warnings on purpose; they stay off the console but can still be fetched with
  // linesSince.
  ContentReaderTest() { plat::Log::setEchoLevel(plat::LogLevel::error); }
  test_support::TempFolder folder;
};

// Rows compare the enumerator as a number (all 0, front 1, rear 2), so reordering these breaks the
// expected texts.
enum class Drive { all, front, rear };

// Each case reads one value from a small document; the result is shown as text.
struct FieldCase {
  std::string json;
  std::function<std::string(const Field&)> read;
  std::string expected;
  std::string warning;  // empty: none
};

// A stream writes six significant digits, which turns 0.3f back into "0.3". Large whole numbers
// would lose digits, so the row with sixteen digits uses std::to_string.
std::string str(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

TEST_F(ContentReaderTest, EachBadFieldWarnsWithFileFieldAndValueAndTakesItsDefault) {
  // The arguments of number() are the default, the minimum and the maximum. The first two rows sit
  // on the minimum: 0.3 as a double is slightly below 0.3f, so a comparison in double would refuse
  // it. The value 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that
  // integers are not read through one.
  const FieldCase cases[] = {
      // Good values are read as they are, with no warning.
      {R"({"a": 0.3})", [](const Field& r) { return str(r["a"].number(1.0f, 0.3f, 4.0f)); }, "0.3",
       ""},
      {R"({"a": 0.1})", [](const Field& r) { return str(r["a"].number(2.2f, 0.1f, 50.0f)); }, "0.1",
       ""},
      {R"({"a": {"b": [1, {"c": true}]}})",
       [](const Field& r) { return r["a"]["b"][1]["c"].flag(false) ? "true" : "false"; }, "true",
       ""},
      {R"({"v": [1, -2, 3.5]})",
       [](const Field& r) {
         const Vec3 v = r["v"].vec3({}, -10, 10);
         return str(v.x) + " " + str(v.y) + " " + str(v.z);
       },
       "1 -2 3.5", ""},
      {R"({"d": "rear"})",
       [](const Field& r) {
         return str(static_cast<int>(r["d"].choice(
             Drive::all, {{"4wd", Drive::all}, {"front", Drive::front}, {"rear", Drive::rear}})));
       },
       "2", ""},
      {R"({"n": 9007199254740993})",
       [](const Field& r) { return std::to_string(r["n"].integer<long long>(0, 0, 1LL << 62)); },
       "9007199254740993", ""},
      // Missing, wrong type, out of range.
      {R"({"vehicles": [{}, {}, {}, {"wheels": [{"radiusM": "big"}]}]})",
       [](const Field& r) {
         // The warning has to give the whole path with its list indexes, and show the refused
         // value as JSON, quotes included.
         return str(r["vehicles"][3]["wheels"][0]["radiusM"].number(0.42, 0.1, 1.5));
       },
       "0.42",
       R"(f.json: vehicles[3].wheels[0].radiusM is "big": must be a number from 0.1 to 1.5; )"
       "default 0.42 used"},
      {R"({})", [](const Field& r) { return str(r["massKg"].number(1500.0, 100.0, 5e4)); }, "1500",
       "f.json: massKg is missing; default 1500 used"},
      {R"({"massKg": 1e300})",
       [](const Field& r) { return str(r["massKg"].number(1500.0f, 100.0f, 5e4f)); }, "1500",
       "f.json: massKg is 1e+300: must be a number from 100 to 50000; default 1500 used"},
      {R"({"price": 1.5})", [](const Field& r) { return str(r["price"].integer(7, 0, 100)); }, "7",
       "f.json: price is 1.5: must be a whole number from 0 to 100; default 7 used"},
      {R"({"price": 18446744073709551615})",
       [](const Field& r) { return str(r["price"].integer(7, 0, 100)); }, "7",
       "f.json: price is 18446744073709551615: must be a whole number from 0 to 100; default 7 "
       "used"},
      {R"({"on": 1})", [](const Field& r) { return r["on"].flag(false) ? "true" : "false"; },
       "false", "f.json: on is 1: must be true or false; default false used"},
      {R"({"name": ""})", [](const Field& r) { return r["name"].text("Zeru", Empty::refused); },
       "Zeru", R"(f.json: name is "": must be a non-empty string; default "Zeru" used)"},
      {R"({"v": [0, 1e300, 0]})",
       [](const Field& r) {
         // One component out of range discards the whole vector, so y comes from the default, not
         // from a clamped 1e300.
         return str(r["v"].vec3({0, -0.35f, 0}, -5, 5).y);
       },
       "-0.35",
       "f.json: v is [0,1e+300,0]: must be three numbers [x, y, z], each from -5 to 5; default "
       "[0, -0.35, 0] used"},
      {R"({"d": "awd"})",
       [](const Field& r) {
         // The warning names the default by its word in this list, "4wd", not by its number.
         return str(static_cast<int>(
             r["d"].choice(Drive::all, {{"4wd", Drive::all}, {"rear", Drive::rear}})));
       },
       "0", R"(f.json: d is "awd": must be one of "4wd", "rear"; default "4wd" used)"},
      {R"({"spawns": {"a": 1}})",
       [](const Field& r) { return str(static_cast<double>(r["spawns"].items().size())); }, "0",
       R"(f.json: spawns is {"a":1}: must be a list; default empty list used)"},
      {R"([1, 2])", [](const Field& r) { return r.expectObject() ? "object" : "not"; }, "not",
       "f.json: the top level is [1,2]: must be an object"},
      {R"({"maxSpedKmh": 90})",
       [](const Field& r) {
         // The misspelt key gets its warning here. The correct key is then absent, and optional()
         // keeps that silent; otherwise the row would log a second warning.
         r.allowOnly({"maxSpeedKmh"});
         return str(r["maxSpeedKmh"].optional().number(110.0, 1.0, 400.0));
       },
       "110", "f.json: maxSpedKmh is 90: is not a known field; ignored"},
      // A field under a parent of the wrong type is missing.
      {R"({"a": 5})", [](const Field& r) { return r["a"]["b"].text("x"); }, "x",
       R"(f.json: a.b is missing; default "x" used)"},
      // Optional fields, and all below an absent optional one, default in silence.
      {R"({})",
       [](const Field& r) { return str(r["tuning"].optional()["drag"][2].number(0.5, 0.0, 1.0)); },
       "0.5", ""},
      // A present optional field is still checked.
      {R"({"t": -1})", [](const Field& r) { return str(r["t"].optional().number(5.0, 0.0, 9.0)); },
       "5", "f.json: t is -1: must be a number from 0 to 9; default 5 used"},
      // Deep values are shown only as deep as fits.
      {"{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       [](const Field& r) { return str(r["a"].number(1.0, 0.0, 2.0)); }, "1",
       "f.json: a is [[[[[[[[[...]]]]]]]]]: must be a number from 0 to 2; default 1 used"},
      // Long values are cut on a character boundary.
      {R"({"s": "ééééééééééééééééééééééééééééééééééééé"})",
       [](const Field& r) { return str(r["s"].integer(1, 0, 2)); }, "1",
       R"(f.json: s is "ééééééééééééééééééééééééééééé...: must be a whole number from 0 to 2; )"
       "default 1 used"},
  };
  for (const FieldCase& c : cases) {
    const std::size_t mark = plat::Log::count();
    const Document doc = Document::parse(c.json, "f.json");
    // One row holds 200,000 brackets, so failure messages show just the start of the text.
    const std::string shortJson = c.json.substr(0, 80);
    ASSERT_TRUE(doc.readable()) << shortJson;
    // The read has to come before the warnings are collected, since it is what logs them.
    EXPECT_EQ(c.read(doc.root()), c.expected) << shortJson;
    const auto w = warningsSince(mark);
    if (c.warning.empty()) {
      // GoogleTest evaluates the streamed message just on failure, so front() is not called on an
      // empty list.
      EXPECT_TRUE(w.empty()) << shortJson << ": " << w.front();
      EXPECT_EQ(doc.warnings(), 0u);
    } else {
      ASSERT_EQ(w.size(), 1u) << shortJson;
      EXPECT_EQ(w[0], c.warning);
      // Reads through a Field add to the count of the document it came from.
      EXPECT_EQ(doc.warnings(), 1u);
    }
  }
}

TEST_F(ContentReaderTest, AFileThatCannotBeUsedWarnsOnceAndEveryReadTakesItsDefault) {
  const auto path = folder.path() / "level.json";
  struct FileCase {
    std::function<void()> make;
    std::string warning;
  };
  // The first row makes nothing, so the file is missing. 1e400 is beyond the range of a double, so
  // the parser refuses the whole file, and the warning still has to say where it stopped, for
  // example v[2].d.w for a value inside an object in a list.
  const FileCase cases[] = {
      {[] {}, "level.json: cannot be read (no such file); defaults used"},
      {[&] { std::filesystem::create_directory(path); },
       "level.json: cannot be read (it is a folder); defaults used"},
      {[&] { std::ofstream(path) << "{\"a\": "; }, "level.json: not valid JSON at a ("},
      {[&] { std::ofstream(path) << ""; }, "level.json: not valid JSON ("},
      {[&] { std::ofstream(path) << "{\"massKg\": 1e400}"; },
       "level.json: not valid JSON at massKg ([json.exception.out_of_range.406] number overflow "
       "parsing '1e400'); defaults used"},
      {[&] { std::ofstream(path) << R"({"v": [{}, [1, 2], {"d": {"h": 1, "w": -1e999}}]})"; },
       "level.json: not valid JSON at v[2].d.w ("},
      {[&] { std::ofstream(path) << R"({"v": [1, 2, 1e999]})"; },
       "level.json: not valid JSON at v[2] ("},
      {[&] { std::ofstream(path) << "{\"a\": \"\xff\"}"; }, "level.json: not valid JSON at a ("},
      {[&] { std::ofstream(path) << std::string(100, '[') + "1e400"; },
       "level.json: not valid JSON at [0][0][0]"},
  };
  for (const FileCase& c : cases) {
    // The rows share one path, and an earlier one may have left a file or a folder there.
    std::filesystem::remove_all(path);
    c.make();
    const std::size_t mark = plat::Log::count();
    const Document doc = Document::read(path);
    EXPECT_FALSE(doc.readable());
    // An unreadable file has already been reported, so these reads return their defaults without
    // adding to the single warning.
    EXPECT_EQ(doc.root()["massKg"].number(1500.0, 100.0, 5e4), 1500.0);
    EXPECT_TRUE(doc.root()["spawns"].items().empty());
    const auto w = warningsSince(mark);
    ASSERT_EQ(w.size(), 1u) << c.warning;
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // Several rows leave out the end of the message, which holds the parser's own words.
    EXPECT_EQ(w[0].rfind(c.warning, 0), 0u) << w[0];
    EXPECT_EQ(doc.warnings(), 1u);
  }
}

TEST_F(ContentReaderTest, FieldsOutliveTheirDocumentAndItemsNameTheirIndex) {
  std::vector<Field> spawns;
  {
    const Document doc = Document::parse(R"({"spawns": [{"name": "start"}, {"name": 3}]})", "t");
    // The fields are copied out of the inner block and used after the document is gone, so they
    // must keep its data alive themselves.
    spawns = doc.root()["spawns"].items();
  }
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0]["name"].text(""), "start");
  // path() gives the place without reading the value, so the number stored under this name does
  // not matter.
  EXPECT_EQ(spawns[1]["name"].path(), "spawns[1].name");
}

}  // namespace
