// The window's icon is read from a PNG; a file that is none leaves the window as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "offscreen.h"
#include "platform/render/screenshot.h"
#include "tests/support/temp_folder.h"

namespace {

using WindowIconTest = test::OffscreenTest;

TEST_F(WindowIconTest, APngBecomesTheIconAndAnythingElseIsRefused) {
  test_support::TempFolder folder;
  const auto png = folder.path() / "icon.png";
  ASSERT_TRUE(plat::writePng(png, 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)));
  EXPECT_TRUE(window->setIcon(png));

  const auto text = folder.path() / "icon.txt";
  std::ofstream(text) << "not a picture";
  EXPECT_FALSE(window->setIcon(text));
  EXPECT_FALSE(window->setIcon(folder.path() / "missing.png"));
  EXPECT_FALSE(window->setIcon(folder.path()));
}

}  // namespace
