// Every picture the game's scenes show by name is listed, under that stable
// name, in the scripting notes, so a script can check what an image shows.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "tests/support/game_scenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The names in backquotes of the notes' "Pictures" section; a trailing N stands for a number.
std::vector<std::regex> listedPictures() {
  std::ifstream in(std::string(OFFROAD_SOURCE_DIR) + "/docs/scripting.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const auto start = all.find("\n## Pictures");
  // The search starts one character on, or it would find the Pictures heading again and give an
  // empty section. Deeper headings such as "\n### " do not match and stay inside. If Pictures
  // comes last, end is npos and substr stops at the end of the text.
  const auto end = all.find("\n## ", start + 1);
  // A missing file or heading leaves start at npos, so substr throws std::out_of_range instead of
  // giving an empty list.
  const std::string section = all.substr(start, end - start);
  std::vector<std::regex> names;
  const std::regex quoted("`([^` ]+)`");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), quoted);
       it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    // For example, "cardN" becomes "card[0-9]+", which matches card12 but not card. A lone "N"
    // stays a plain name.
    if (name.size() > 1 && name.back() == 'N') name = name.substr(0, name.size() - 1) + "[0-9]+";
    names.emplace_back(name);
  }
  return names;
}

class PictureNames : protected test_support::GameScenes, public ::testing::TestWithParam<int> {
 protected:
  std::set<std::string> shown() const {
    std::set<std::string> names;
    for (const plat::GameObject* o : runtime.allObjects()) {
      for (const plat::Image* image : o->getBehaviours<plat::Image>())
        if (!image->picture.empty()) names.insert(image->picture);
      for (const plat::MeshRenderer* mesh : o->getBehaviours<plat::MeshRenderer>())
        if (mesh->material && mesh->material->mainTexture)
          if (auto name = plat::Textures::nameOf(mesh->material->mainTexture.get()); !name.empty())
            names.insert(name);
    }
    return names;
  }
};

TEST_P(PictureNames, EachPictureShownIsListedInTheScriptingNotes) {
  const auto listed = listedPictures();
  // Stops here when the notes gave too few names to be worth matching against.
  ASSERT_GT(listed.size(), 10u);
  runtime.openScene(GetParam());
  // Runs 720 frames, twelve seconds of game time. The pictures are collected once, after the last
  // frame, so one that came and went earlier is not checked.
  for (int i = 0; i < 60 * 12; ++i) runtime.frame(kFrameSeconds);
  for (const std::string& name : shown()) {
    bool found = false;
    for (const std::regex& entry : listed) found = found || std::regex_match(name, entry);
    EXPECT_TRUE(found) << name << " is not listed under Pictures in docs/scripting.md";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PictureNames, ::testing::Values(0, 1, 2, 3));

}  // namespace
