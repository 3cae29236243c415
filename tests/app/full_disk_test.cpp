// A script run whose disk fills up part way: the game plays on, shows the save notice while
// saving fails, and ends non-zero naming the save it could not bring up to date. The disk is a
// small tmpfs where the test may mount one, else a file size limit on the game's process,
// either of which makes the store's writes fail as a full disk does.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "offroad_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr long kDiskBytes = 96 * 1024;

// In the game's process, before it starts: the data folder on a disk of kDiskBytes.
void fillableDisk(const fs::path& data) {
  fs::create_directories(data);
  const bool mounted =
      unshare(CLONE_NEWNS) == 0 &&
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
      mount("tmpfs", data.c_str(), "tmpfs", 0, ("size=" + std::to_string(kDiskBytes)).c_str()) == 0;
  if (mounted) return;
  const rlimit limit{kDiskBytes, kDiskBytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the game
}

void writeScript(const fs::path& file) {
  std::ofstream script(file);
  script << "set npa str \"0\"\nset namescreen int 1\nset coins int 500\nframes 2\n";
  const std::string filler(4000, 'x');
  for (int n = 0; n < 60; ++n) script << "set fill" << n << " str \"" << filler << "\"\nframes 1\n";
  script << "until active saveNotice true within 5\nset coins int 600\nframes 2\n"
         << "expect store coins == 600\nexpect active saveNotice true\n";
}

TEST(FullDisk, TheRunGoesOnShowsTheNoticeAndEndsNonZeroNamingTheSave) {
  test_support::TempFolder folder;
  const fs::path data = folder.path() / "data";
  const fs::path script = folder.path() / "filling.txt";
  writeScript(script);
  const auto run = app_test::runOffroadPrepared(
      {"--headless", "--data-dir", data.string(), "--script", script.string()},
      [&data] { fillableDisk(data); });
  EXPECT_EQ(run.output.find("script failed"), std::string::npos) << run.output;
  ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
  EXPECT_NE(WEXITSTATUS(run.status), 0) << run.output;
  EXPECT_NE(run.output.find((data / "progress.db").string() + " could not save"), std::string::npos)
      << run.output;
}

}  // namespace
