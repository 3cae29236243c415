/*
 * Checks the include rule by building a small source tree on disk and running the real tree check
 * over it. The fixture writes files that obey the order, so a case fails or passes only by the
 * file it plants itself. A violation is judged by its count, file, line and, for a folder without
 * a layer, a part of its message. The tree lives in a temporary folder owned by the fixture, so
 * each test starts from the same clean state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/layer_check/layer_rules.h"

namespace {

namespace fs = std::filesystem;

// A tree of a few clean files, into which each case plants one more file.
class LayerCheckTest : public ::testing::Test {
 protected:
  LayerCheckTest() {
    write("platform/core/runtime.h", "#include <vector>\n");
    write("platform/ui/button.h", "#include \"platform/core/runtime.h\"\n");
    write("shell/Loading.h", "#include \"platform/ui/button.h\"\n");
    write("ads/VelnorSDK.h", "#include \"shell/Loading.h\"\n#include \"VelnorSDKUnits.h\"\n");
    // Must exist though empty: a quoted name without a slash is taken as a neighbour only when it
    // is on disk, otherwise it would count as a library header.
    write("ads/VelnorSDKUnits.h", "");
    write("scenes/kit/panel.h", "#include \"ads/VelnorSDK.h\"\n");
    write("samples/stage.h", "#include \"platform/ui/button.h\"\n");
    write("samples/lifecycle.cpp", "#include \"samples/stage.h\"\n");
    write("app/main.cpp",
          "#include \"scenes/kit/panel.h\"\n#include \"bench/bench.h\"\n"
          "#include \"samples/stage.h\"\n");
    write("bench/bench.h", "#include \"scenes/kit/panel.h\"\n");
    // Would be reported if read, since tests is in no layer.
    write("tests/shell/LoadingTest.cpp", "#include \"app/main.cpp\"\n");
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // check() reads it.
  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root_.path() / relative).parent_path());
    std::ofstream(root_.path() / relative) << text;
  }
  std::vector<layer_check::Violation> check() { return layer_check::checkTree(root_.path()); }

  test_support::TempFolder root_;
};

TEST_F(LayerCheckTest, CleanTreePassesWithTestsUnread) {
  EXPECT_TRUE(check().empty());
}

// The included headers need not exist, because a path starting with a layer's folder is judged by
// that folder alone. The samples/store.cpp case is caught only by the platform-only rule, as shell
// ranks below samples.
TEST_F(LayerCheckTest, EachUpwardOrSidewaysIncludeIsReportedWithItsLine) {
  struct Case {
    const char* file;
    const char* include;
  };
  const Case cases[] = {
      {"platform/core/log.cpp", "#include \"shell/Loading.h\""},
      {"platform/render/renderer.cpp", "#include <scenes/kit/panel.h>"},
      {"platform/host/window_host.cpp", "#include \"app/main.cpp\""},
      {"shell/Loading.cpp", "#include \"ads/VelnorSDK.h\""},
      {"analytics/FirebaseManager.cpp", "#  include \"ads/VelnorSDK.h\""},
      {"menu/MainMenu.cpp", "#include \"offroad/levelsGameManager.h\""},
      {"offroad/levelsGameManager.cpp", "#include \"race/racinggamemanager.h\""},
      {"race/racinggamemanager.cpp", "#include \"offroad/carsdrag.h\""},
      {"race/racinggamemanager.cpp", "#include \"menu/MainMenu.h\""},
      {"play/play_flow.cpp", "#include \"offroad/levelsGameManager.h\""},
      {"shell/Loading.cpp", "#include \"menu/carselection.h\""},
      {"race/racinggamemanager.cpp", "#include \"scenes/kit/panel.h\""},
      {"scenes/boot_scene.cpp", "#include \"bench/bench.h\""},
      {"bench/render_bench.cpp", "#include \"app/main.cpp\""},
      {"scenes/kit/label.cpp", "#include \"../../app/main.cpp\""},
      {"samples/store.cpp", "#include \"shell/Loading.h\""},
      {"samples/vehicle.cpp", "#include \"scenes/kit/panel.h\""},
      {"samples/stage.cpp", "#include \"bench/bench.h\""},
      {"scenes/registry.cpp", "#include \"samples/stage.h\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, std::string("#include <string>\n") + c.include + "\n");
    const auto found = check();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, fs::path(c.file));
    EXPECT_EQ(found[0].line, 2);
    // Without the removal the next case would find two violations.
    fs::remove(root_.path() / c.file);
  }
}

TEST_F(LayerCheckTest, PlayScenesShareThroughPlayAndReachOnlyTheDocumentedInstances) {
  write("play/play_flow.h", "#include \"shell/Loading.h\"\n");
  write("menu/carselection.h", "#include \"play/play_flow.h\"\n");
  write("menu/Gamemanager.h", "#include \"play/play_flow.h\"\n");
  write("play/garage_claim.cpp", "#include \"menu/carselection.h\"\n");
  write("offroad/zeruBrake.cpp",
        "#include \"play/play_flow.h\"\n#include \"menu/Gamemanager.h\"\n");
  write("race/racecheckpoints.cpp",
        "#include \"play/play_flow.h\"\n#include \"menu/carselection.h\"\n");
  EXPECT_TRUE(check().empty());
}

TEST_F(LayerCheckTest, FolderOutsideEveryLayerIsReported) {
  write("extras/helper.cpp", "#include \"platform/core/runtime.h\"\n");
  const auto found = check();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].message.find("no layer"), std::string::npos);
}

}  // namespace
