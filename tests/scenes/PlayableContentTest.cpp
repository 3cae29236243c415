// Levels and tracks that cannot be played to their end: each warns, naming
// the file and the field, and the scene gets the plain level instead; the
// shipped ones all can be.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "scenes/kit/level_check.h"
#include "scenes/offroad_scene.h"
#include "scenes/race_scene.h"
#include "tests/support/temp_folder.h"

namespace {

using plat::Log;
using plat::LogLevel;

// Takes a mark from Log::count() made before the step under test, so warnings from earlier steps
// stay out. The order of logging is kept, which lets the tests tell the first warning from the
// second.
std::vector<std::string> warningsSince(std::size_t mark) {
  std::vector<std::string> texts;
  for (const auto& line : Log::linesSince(mark))
    if (line.level == LogLevel::warning) texts.push_back(line.text);
  return texts;
}

// A short way along +z over the default ground, which spans -128 to 128.
struct LevelText {
  // Each member holds the JSON of one whole array, so a case can spoil a single field and leave
  // the others valid.
  std::string spawnPoints = R"([{ "name": "spawnpoint", "at": [0, 1, -90] }])";
  std::string checkpoints = R"([{ "at": [0, 0, -40] }, { "at": [0, 0, 0] }])";
  // One target for each of the two checkpoints and one more for the finish at z = 40. Taking the
  // last one away gives the "route has 2 targets" case below.
  std::string route = R"([{ "at": [0, 1, -40] }, { "at": [0, 1, 0] }, { "at": [0, 1, 40] }])";
  std::string triggers = R"([{ "name": "finish", "behaviour": "levelmanager", "at": [0, 0, 40] }])";

  std::string text() const {
    return R"({ "spawnPoints": )" + spawnPoints + R"(, "checkpoints": )" + checkpoints +
           R"(, "route": )" + route + R"(, "triggers": )" + triggers + " }";
  }
};

// Keeps the level's route and replaces the rest: two starts side by side at x = -3 and x = 3, one
// checkpoint trigger and the race's own finish behaviour.
LevelText trackText() {
  LevelText t;
  t.spawnPoints = R"([{ "name": "spawnpoint", "at": [-3, 1, -90] },
                      { "name": "enemyPosition", "at": [3, 1, -90] }])";
  t.checkpoints = R"([{ "behaviour": "racecheckpoints", "at": [0, 0, 0] }])";
  t.triggers = R"([{ "behaviour": "racingfinishtrigger", "at": [0, 0, 40] }])";
  return t;
}

class PlayableContentTest : public ::testing::Test {
 protected:
  // Keeps the warnings these tests provoke from being echoed. They still reach the log, where
  // warningsSince finds them.
  PlayableContentTest() { Log::setEchoLevel(LogLevel::error); }

  // Writes the level over any earlier bad.json and reads it back with the given needs. The file
  // name matters, since the expected warnings begin with it.
  kit::LevelDescription read(const LevelText& level, const kit::PlayNeeds& needs) {
    const auto file = folder.path() / "bad.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << level.text();
    return kit::readPlayableLevel(file, needs);
  }

  test_support::TempFolder folder;
};

TEST_F(PlayableContentTest, GoodLevelAndTrackArePlayedAsTheirFilesSay) {
  const std::size_t mark = Log::count();
  const kit::LevelDescription level = read(LevelText{}, offroadLevelNeeds(0));
  EXPECT_EQ(level.route.size(), 3u);
  EXPECT_EQ(level.route.back().at.z, 40.0f) << "the file's own route, not the plain one";
  const kit::LevelDescription track = read(trackText(), raceTrackNeeds(0));
  EXPECT_EQ(track.spawnPoints.size(), 2u);
  EXPECT_EQ(track.route.back().at.z, 40.0f);
  // The message is built only when the check fails, so front() is called only on a list that has
  // an entry.
  EXPECT_TRUE(warningsSince(mark).empty()) << warningsSince(mark).front();
}

// One file with a single fault, the needs it is judged by and how its first warning must begin.
struct Unplayable {
  const char* name;
  LevelText text;
  kit::PlayNeeds needs;
  std::string warning;  // the start of the expected warning
};

TEST_F(PlayableContentTest, UnplayableFilesWarnWithTheFieldAndGiveThePlainLevel) {
  // Applies one change to a fresh valid level and returns it by value, so no case sees another's
  // change. The track lambda below does the same from trackText().
  const auto level = [](auto change) {
    LevelText t;
    change(t);
    return t;
  };
  const auto track = [](auto change) {
    LevelText t = trackText();
    change(t);
    return t;
  };
  // Positions are judged against ground that ends at 128 on each side, so x = 300, z = 200 and z =
  // -500 all lie off it. The case with offroadLevelNeeds(9) leaves the file valid and changes the
  // needs instead: that level looks for "spawnpoint2", which the file does not have.
  const std::vector<Unplayable> cases = {
      {"spawn under the ground", level([](LevelText& t) {
         t.spawnPoints = R"([{ "name": "spawnpoint", "at": [0, -1, 0] }])";
       }),
       offroadLevelNeeds(0), "bad.json: spawnPoints[0].at is [0, -1, 0]: under the ground"},
      {"spawn off the ground", level([](LevelText& t) {
         t.spawnPoints = R"([{ "name": "spawnpoint", "at": [300, 1, 0] }])";
       }),
       offroadLevelNeeds(0), "bad.json: spawnPoints[0].at is [300, 1, 0]: lies off the ground"},
      {"no start point of the scene's name", LevelText{}, offroadLevelNeeds(9),
       "bad.json: spawnPoints has no start point named \"spawnpoint2\""},
      {"no finish", level([](LevelText& t) { t.triggers = "[]"; }), offroadLevelNeeds(0),
       "bad.json: triggers has no finish"},
      {"a finish off the ground", level([](LevelText& t) {
         t.triggers = R"([{ "behaviour": "levelmanager", "at": [0, 0, 200] }])";
       }),
       offroadLevelNeeds(0), "bad.json: triggers[0].at is [0, 0, 200]: the finish lies off"},
      {"no checkpoints", level([](LevelText& t) { t.checkpoints = "[]"; }), offroadLevelNeeds(0),
       "bad.json: checkpoints lists none"},
      {"no route target past the checkpoints",
       level([](LevelText& t) { t.route = R"([{ "at": [0, 1, -40] }, { "at": [0, 1, 0] }])"; }),
       offroadLevelNeeds(0), "bad.json: route has 2 targets"},
      {"a checkpoint off the ground", level([](LevelText& t) {
         t.checkpoints = R"([{ "at": [0, 0, -40] }, { "at": [0, 0, -500] }])";
       }),
       offroadLevelNeeds(0), "bad.json: checkpoints[1].at is [0, 0, -500]: lies off the ground"},
      {"a track the opponent cannot drive",
       track([](LevelText& t) { t.route = R"([{ "at": [0, 1, 40] }])"; }), raceTrackNeeds(0),
       "bad.json: route has 1 point: the opponent needs at least 2"},
      {"a track without the opponent's start", track([](LevelText& t) {
         t.spawnPoints = R"([{ "name": "spawnpoint", "at": [0, 1, -90] }])";
       }),
       raceTrackNeeds(0), "bad.json: spawnPoints has no start point named \"enemyPosition\""},
      {"a track without its finish line", track([](LevelText& t) { t.triggers = "[]"; }),
       raceTrackNeeds(0),
       "bad.json: triggers has no finish: no trigger has the behaviour "
       "\"racingfinishtrigger\""},
  };
  for (const Unplayable& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, so the count of two below covers this file alone.
    const std::size_t mark = Log::count();
    const kit::LevelDescription played = read(c.text, c.needs);
    const auto warnings = warningsSince(mark);
    // One warning for the spoiled field and one for the fallback. The exact count also shows that
    // the rest of the file raised no complaint.
    ASSERT_EQ(warnings.size(), 2u) << warnings.front();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // warning begins with the expected text.
    EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[1], "bad.json cannot be played; the plain level is played instead");
    // The plain level has to meet the same needs as the file it replaces, or the fallback would be
    // no more playable.
    EXPECT_TRUE(kit::playProblems(played, c.needs).empty());
    // The third target's name tells the plain level from the file's own route, whose targets have
    // no names. With fewer than three targets, at() throws instead of reading past the end.
    EXPECT_EQ(played.route.at(2).name, "finishTarget") << "the plain level";
  }
}

// Nothing writes track4.json into the temporary folder, so the read itself fails. The fallback
// line differs from the one for a file that was read but cannot be played.
TEST_F(PlayableContentTest, AFileThatCannotBeReadGivesThePlainLevelWithOneMoreLine) {
  const std::size_t mark = Log::count();
  const kit::LevelDescription played =
      kit::readPlayableLevel(folder.path() / "track4.json", raceTrackNeeds(4));
  const auto warnings = warningsSince(mark);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].rfind("track4.json", 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[1], "track4.json: the plain level is played instead");
  // The replacement takes its name from the file asked for, without the extension.
  EXPECT_EQ(played.name, "track4");
  EXPECT_TRUE(kit::playProblems(played, raceTrackNeeds(4)).empty());
  // Fatal on a wrong count, because the next line indexes the first camera.
  ASSERT_EQ(played.cameras.size(), 2u) << "the scene's own dressing";
  EXPECT_EQ(played.cameras[0].name, "countCam4");
}

// Uses readLevel and not readPlayableLevel, which would put the plain level in place of a broken
// file and hide its problems.
TEST(ShippedContentTest, EveryShippedLevelAndTrackCanBePlayed) {
  for (int i = 0; i < kOffroadLevelCount; ++i) {
    const auto level =
        kit::readLevel(plat::assetPath("levels/level" + std::to_string(i) + ".json"));
    // ADD_FAILURE does not end the test, so one run reports all problems of all files. The index
    // picks both the file and its needs: level0.json is judged by offroadLevelNeeds(0).
    for (const auto& p : kit::playProblems(level, offroadLevelNeeds(i)))
      ADD_FAILURE() << level.source << ": " << p.field << " " << p.problem;
  }
  for (int i = 0; i < kRaceTrackCount; ++i) {
    const auto track =
        kit::readLevel(plat::assetPath("tracks/track" + std::to_string(i) + ".json"));
    for (const auto& p : kit::playProblems(track, raceTrackNeeds(i)))
      ADD_FAILURE() << track.source << ": " << p.field << " " << p.problem;
  }
}

}  // namespace
