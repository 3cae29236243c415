// The menu's level buttons show the best time of each level played, and
// nothing on the others or on one whose record cannot be read.
#include <gtest/gtest.h>

#include "menu/Gamemanager.h"
#include "platform/ui/graphic.h"
#include "play/BestRun.h"
#include "tests/support/game_scenes.h"

namespace {

class LevelBestTimesTest : public ::testing::Test, protected test_support::GameScenes {
 protected:
  // Returns a text of its own when the button, the label or its text is missing, so the checks for
  // an empty label fail if there is no label at all.
  std::string shownOn(const plat::Ref<plat::GameObject>& button) {
    plat::GameObject* label = button ? button->child("bestTime") : nullptr;
    auto* text = label ? label->getBehaviour<plat::Text>() : nullptr;
    return text ? text->text : "(no label)";
  }
};

TEST_F(LevelBestTimesTest, EachLevelButtonShowsItsBestTimeWhenThePanelOpens) {
  bestrun::BestRun run;
  run.finishMs = 83460;
  // The records are stored before the menu scene opens, under the same level index that the button
  // lists use below.
  services.store.setString(bestrun::bestRunKey("offroad", 2), bestrun::encodeBestRun(run));
  run.finishMs = 61000;
  services.store.setString(bestrun::bestRunKey("race", 0), bestrun::encodeBestRun(run));
  // A record that cannot be decoded must leave the label empty, as if the level had not been
  // played.
  services.store.setString(bestrun::bestRunKey("offroad", 3), "1:????");
  runtime.openScene(1);
  runtime.frame(1.0 / 60.0);
  Gamemanager* menu = Gamemanager::instance.get();
  ASSERT_NE(menu, nullptr);
  // The labels are read after the panels have been opened and a frame has run.
  menu->offroadLevelselectionPanel->setActive(true);
  menu->racingLevelselectionPanel->setActive(true);
  runtime.frame(1.0 / 60.0);
  EXPECT_EQ(shownOn(menu->unlocklevelsBtn.at(2)), "1:23.4");
  // Level 0 has a record in the race mode alone and level 2 in the off-road mode alone, so these
  // checks also show that the two modes do not mix up their times.
  EXPECT_EQ(shownOn(menu->unlocklevelsBtn.at(0)), "");
  EXPECT_EQ(shownOn(menu->unlocklevelsBtn.at(3)), "");
  EXPECT_EQ(shownOn(menu->racingunlocklevelsBtn.at(0)), "1:01.0");
  EXPECT_EQ(shownOn(menu->racingunlocklevelsBtn.at(2)), "");
}

}  // namespace
