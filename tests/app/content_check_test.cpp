// `offroad --check-content` over a folder of small levels and tracks: one line
// for each problem, naming the file by its place in the folder and the field;
// exit 0 only when every file can be played, and with --prove, driven to its end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "offroad_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Straight along +z on a levelled corridor: checkpoints, then the finish.
const std::string kCorridor = R"("terrain": { "corridor": [[0, -110], [0, 110]] })";

// Both arguments are pasted in as raw JSON text, so "-2" or "0.1" arrives as a number. The car
// starts at z -90 and meets checkpoints at -45 and 0, then the finish at 45. The route has three
// targets, one at each of the two checkpoints and one at the finish, which is the count the
// checker asks for.
std::string level(const std::string& spawnY = "1", const std::string& minutes = "1.5") {
  return R"({ "timeLimitMinutes": )" + minutes + ", " + kCorridor +
         R"(, "spawnPoints": [{ "name": "spawnpoint", "at": [0, )" + spawnY + R"(, -90] }],
    "checkpoints": [{ "at": [0, 0, -45] }, { "at": [0, 0, 0] }],
    "route": [{ "at": [0, 1, -45] }, { "at": [0, 1, 0] }, { "at": [0, 1, 45] }],
    "triggers": [{ "behaviour": "levelmanager", "at": [0, 0, 45], "sizeM": [16, 5, 4] }] })";
}

// The route is a whole JSON array pasted in, so a test can break it alone and leave the rest
// playable. Player and opponent start side by side at x -2 and 2, and the stop trigger at z 70
// lies beyond the finish at 45.
std::string track(const std::string& route) {
  return "{ " + kCorridor + R"(, "spawnPoints": [{ "name": "spawnpoint", "at": [-2, 1, -90] },
                      { "name": "enemyPosition", "at": [2, 1, -90] }],
    "route": )" +
         route + R"(,
    "triggers": [{ "behaviour": "racingfinishtrigger", "at": [0, 0, 45], "sizeM": [22, 6, 2] },
                 { "behaviour": "racingcarstoptrigger", "at": [0, 0, 70], "sizeM": [24, 6, 3] }] })";
}

// Ends at z 80, past both the finish and the stop trigger.
const std::string kRoute = R"([{ "at": [0, 1, -45] }, { "at": [0, 1, 0] }, { "at": [0, 1, 45] },
                               { "at": [0, 1, 80] }])";

class ContentCheckTest : public ::testing::Test {
 protected:
  // An ofstream does not create folders, so the parent comes first. The temporary stream closes at
  // the end of its statement, which puts the text on disk before check() starts the game.
  void write(const std::string& file, const std::string& text) {
    fs::create_directories((folder.path() / file).parent_path());
    std::ofstream(folder.path() / file) << text;
  }
  app_test::Finished check(bool prove = false) {
    std::vector<std::string> args = {"--check-content", folder.path().string()};
    if (prove) args.push_back("--prove");
    return app_test::runOffroad(args);
  }
  // A run ended by a signal gives -1, so a crash can match neither 0 nor 1.
  static int exitCode(const app_test::Finished& run) {
    return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
  }
  test_support::TempFolder folder;
};

// The whole output is compared, so the order and wording of the lines are held as well as their
// number.
TEST_F(ContentCheckTest, PlayableFilesPassAndEachProblemIsOneLine) {
  write("levels/level0.json", level());
  write("tracks/track0.json", track(kRoute));
  const auto good = check();
  EXPECT_EQ(exitCode(good), 0) << good.output;
  EXPECT_EQ(good.output, "2 files checked: 0 problems\n");

  // The two good files stay in the folder, so the second check covers 2 + 3 = 5 files; notes.txt
  // is not counted. The problems add up to 7: one for level1, five for extra.json and one for
  // track1. The misspelt "rout" counts as a problem of its own, and the missing route is reported
  // besides.
  write("levels/level1.json", level("-2"));
  write("levels/extra.json", R"({ "spawnPoints": [{ "at": [0, 0, 0] }], "rout": [] })");
  write("tracks/track1.json", track(R"([{ "at": [0, 1, 45] }])"));
  write("tracks/notes.txt", "not content");
  const auto bad = check();
  EXPECT_EQ(exitCode(bad), 1) << bad.output;
  EXPECT_EQ(bad.output,
            "levels/level1.json: spawnPoints[0].at is [0, -2, -90]: under the ground; y is the "
            "height above it and must be 0 or more\n"
            "levels/extra.json: rout is []: is not a known field; ignored\n"
            "levels/extra.json: spawnPoints has no start point named \"spawnpoint\", where this "
            "scene starts\n"
            "levels/extra.json: triggers has no finish: no trigger has the behaviour "
            "\"levelmanager\"\n"
            "levels/extra.json: checkpoints lists none: the route moves on to its next target "
            "at each checkpoint, so it would never leave its first\n"
            "levels/extra.json: route has 0 targets: it needs one at each checkpoint and one at "
            "the finish, 1 in all\n"
            "tracks/track1.json: route has 1 point: the opponent needs at least 2 to drive along\n"
            "5 files checked: 7 problems\n");
}

// level1 differs from level0 just in its time limit: 0.1 minutes is 6 seconds for the 135 units
// from the start at z -90 to the finish at 45.
TEST_F(ContentCheckTest, ProveDrivesEachFileAndNamesTheOnesNotFinishedInTime) {
  write("levels/level0.json", level());
  write("levels/level1.json", level("1", "0.1"));
  write("tracks/track0.json", track(kRoute));
  const auto run = check(true);
  EXPECT_EQ(exitCode(run), 1) << run.output;
  // rfind with position 0 matches at the very start or not at all, so this line has to come first
  // in the output.
  EXPECT_EQ(run.output.rfind("levels/level1.json: not finished by the autopilot within its 0.1 "
                             "minutes (",
                             0),
            0u)
      << run.output;
  // How many checkpoints were passed is left open, since it depends on how far the autopilot gets
  // in the time.
  EXPECT_NE(run.output.find(" of 2 checkpoints passed)\n3 files checked and driven: 1 problem\n"),
            std::string::npos)
      << run.output;
  // Two line ends are the one problem and the summary, so level0 and track0 were driven without a
  // word.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
}

}  // namespace
