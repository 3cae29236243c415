// A command line that cannot do what it asks fails with a one-line reason and a non-zero
// exit code (2 for a usage error), never a quiet success.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include "offroad_process.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUsage = 2;

// One command line and how it must fail. The reason is looked for anywhere in the output, so a
// case may give just the part that identifies its error.
struct Invocation {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the test's folder
  const char* reason;
  int exitCode = kUsage;
  // Stays last with a default, as does the exit code, so that most rows can stop after the reason.
  bool unprivileged = false;  // run without root, so that locked.txt cannot be read
};

// Found by googletest through the argument's namespace; a failing case is then shown by its name
// instead of a dump of the struct's bytes.
void PrintTo(const Invocation& i, std::ostream* out) {
  *out << i.name;
}

// Rows without an exit code expect the usage error, 2. screenshotNeverReached expects 1: its
// options are valid together, and the failure shows when the run ends with no picture written.
const Invocation kInvocations[] = {
    {"scriptIsAFolder", {"--headless", "--script", "@"}, "it is a folder"},
    {"scriptIsMissing", {"--headless", "--script", "@/missing.txt"}, "No such file"},
    {"scriptIsUnreadable",
     {"--headless", "--script", "@/locked.txt"},
     "Permission denied",
     kUsage,
     true},
    {"framesBeyondTheirType", {"--headless", "--frames", "99999999999999999999"}, "--frames"},
    {"framesBeyondTheirRange", {"--headless", "--frames", "100000001"}, "--frames"},
    {"framesInHex", {"--headless", "--frames", "0x10"}, "--frames"},
    {"fpsCapNegative", {"--headless", "--fps-cap", "-1"}, "--fps-cap"},
    {"fpsCapNotANumber", {"--headless", "--fps-cap", "fast"}, "--fps-cap"},
    {"vsyncNeitherOnNorOff", {"--headless", "--vsync", "sometimes"}, "--vsync"},
    {"sizeWithoutACross", {"--headless", "--size", "1280"}, "--size"},
    {"sizeTooSmall", {"--headless", "--size", "100x100"}, "--size"},
    {"sizeTooLarge", {"--headless", "--size", "99999x720"}, "--size"},
    {"sizeWithTrailingText", {"--headless", "--size", "1280x720px"}, "--size"},
    {"sizeNegative", {"--headless", "--size", "-1280x720"}, "--size"},
    {"qualityNeitherLowNorHigh", {"--headless", "--quality", "ultra"}, "--quality"},
    {"atNotANumber", {"--screenshot", "@/shot.png", "--at", "nan"}, "--at"},
    {"atInfinite", {"--screenshot", "@/shot.png", "--at", "inf"}, "--at"},
    {"atNegative", {"--screenshot", "@/shot.png", "--at", "-1"}, "--at"},
    {"atWithoutAScreenshot", {"--headless", "--at", "2"}, "--at requires --screenshot"},
    {"screenshotWithoutAWindow", {"--headless", "--screenshot", "@/shot.png"}, "excludes"},
    {"saveSettingsHeadless", {"--headless", "--fps-cap", "30", "--save-settings"}, "excludes"},
    {"saveSettingsWithAScreenshot",
     {"--screenshot", "@/shot.png", "--size", "800x480", "--save-settings"},
     "excludes"},
    {"screenshotNeverReached",
     {"--screenshot", "@/shot.png", "--at", "2", "--frames", "5", "--data-dir", "@/data"},
     "no screenshot written to",
     1},
    {"unknownOption", {"--headless", "--bogus"}, "--bogus"},
    {"strayArgument", {"--headless", "stray"}, "stray"},
    {"logLevelUnknown", {"--headless", "--log-level", "loud"}, "--log-level"},
    {"sampleUnknown", {"--headless", "--sample", "nosuch"}, "no sample is named nosuch"},
    {"sampleWithAScript", {"--sample", "store", "--script", "@/locked.txt"}, "excludes"},
    {"checkContentOfNoFolder", {"--check-content", "@/missing"}, "is no folder"},
    {"checkContentOfAFolderWithoutContent",
     {"--check-content", "@"},
     "holds no levels/*.json or tracks/*.json"},
    {"proveWithoutCheckContent", {"--prove"}, "--prove requires --check-content"},
    {"checkContentWithAScript", {"--check-content", "--script", "@/locked.txt"}, "excludes"},
};

class WrongInvocation : public testing::TestWithParam<Invocation> {
 protected:
  // This body runs before folder_ is destroyed, so the folder is accessible to its owner again
  // when TempFolder cleans up.
  ~WrongInvocation() override { test_support::restoreOwnerAccess(folder_.path()); }
  test_support::TempFolder folder_;
};

// The steps go in order: prepare the locked file, expand the arguments, run the game, then check
// the exit code, the reason and what was left behind.
TEST_P(WrongInvocation, FailsWithAOneLineReason) {
  const Invocation& invocation = GetParam();
  // Readable by nobody but root, which reads it anyway: the unprivileged cases run without root.
  const fs::path locked = folder_.path() / "locked.txt";
  // The text has to be written before the mode is taken away, as the file could not be opened for
  // writing afterwards without root.
  std::ofstream(locked) << "frames 1\n";
  chmod(locked.c_str(), 0);
  // Comes after locked.txt exists, so that the file is in the folder when it is handed over.
  if (invocation.unprivileged) test_support::handToUnprivilegedUser(folder_.path());
  std::vector<std::string> args;
  // Just a leading "@" is replaced: "@/missing.txt" becomes the folder's path followed by
  // "/missing.txt", and "@" alone becomes the folder itself.
  for (const auto& a : invocation.args)
    args.push_back(a.starts_with("@") ? folder_.path().string() + a.substr(1) : a);

  // The locked path is passed for every case, but runOffroad looks at it just when the case is
  // unprivileged.
  const auto run = app_test::runOffroad(args, invocation.unprivileged, locked.string());
  // Has to precede the status checks: a skipped child ended with its own exit code before the game
  // was started.
  if (run.skipped) GTEST_SKIP() << "the unprivileged user can read the file here";
  ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
  EXPECT_EQ(WEXITSTATUS(run.status), invocation.exitCode) << run.output;
  EXPECT_NE(run.output.find(invocation.reason), std::string::npos) << run.output;
  // The one-line rule is held for usage errors alone; a run that got under way and failed later
  // may have logged other lines.
  if (invocation.exitCode == kUsage) {
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  // A sanitizer report could otherwise hide behind a matching reason and exit code.
  EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
  // Checked for every case, since a refused command line must not leave a picture either.
  EXPECT_FALSE(fs::exists(folder_.path() / "shot.png"));
}

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, WrongInvocation, testing::ValuesIn(kInvocations),
                         [](const auto& test) { return std::string(test.param.name); });

// The first copy is a store held open in this process, and the second is a real game started on
// the same folder. The second must end non-zero with the reason, and the value committed before it
// started must survive.
TEST(SaveInUse, SecondCopyOfTheGameStopsAndLeavesTheSave) {
  test_support::TempFolder folder;
  auto first = plat::SqliteStore::open(folder.path() / "progress.db");
  ASSERT_TRUE(first);
  first->setInt("coins", 7);
  // Commits the coins before the second copy starts, so there is a saved value that it could
  // damage.
  first->commitFrame();

  const auto second =
      app_test::runOffroad({"--headless", "--frames", "1", "--data-dir", folder.path().string()});
  ASSERT_TRUE(WIFEXITED(second.status)) << second.output;
  EXPECT_NE(WEXITSTATUS(second.status), 0) << second.output;
  EXPECT_NE(second.output.find("in use by another running copy of the game"), std::string::npos)
      << second.output;
  // Lets go of the save first; while this store is open, another open of the same file would meet
  // the in-use check.
  first.reset();
  EXPECT_EQ(plat::SqliteStore::open(folder.path() / "progress.db")->getInt("coins"), 7);
}

}  // namespace
