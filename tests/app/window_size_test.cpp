// --size sets the window's size, so a screenshot run writes a picture of exactly that size.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "offroad_process.h"
#include "tests/support/temp_folder.h"

namespace {

// A PNG's width and height, from its header chunk: big-endian, at bytes 16 and 20.
std::pair<unsigned, unsigned> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const auto word = [&](int at) {
    return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) |
           (unsigned{header[at + 2]} << 8) | unsigned{header[at + 3]};
  };
  return {word(16), word(20)};
}

TEST(WindowSize, AScreenshotHasTheSizeAskedFor) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test_support::TempFolder folder;
  const auto shot = folder.path() / "shot.png";
  const auto run = app_test::runOffroad({"--size", "800x480", "--screenshot", shot.string(), "--at",
                                         "0.2", "--data-dir", (folder.path() / "data").string()});
  ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
  ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
  EXPECT_EQ(pngSize(shot), (std::pair<unsigned, unsigned>{800, 480}));
}

}  // namespace
