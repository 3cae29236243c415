// Keys in play: arrows steer and Enter does nothing to the HUD, while an open
// panel still takes the key focus.
#include <gtest/gtest.h>

#include "offroad/levelsGameManager.h"
#include "platform/ui/selectable.h"
#include "tests/support/game_scenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool inside(const plat::GameObject& object, const plat::GameObject& panel) {
  for (const plat::GameObject* o = &object; o; o = o->parent())
    if (o == &panel) return true;
  return false;
}

class InPlayKeysTest : public ::testing::Test, protected test_support::GameScenes {
 protected:
  InPlayKeysTest() {
    runtime.openScene(2);
    runtime.frame(kFrameSeconds);
  }
  void key(plat::Key k) {
    ui.keyPress(k);
    runtime.frame(kFrameSeconds);
    ui.keyRelease(k);
    runtime.frame(kFrameSeconds);
  }
};

TEST_F(InPlayKeysTest, DrivingKeysLeaveTheHudAloneAndThePausePanelTakesTheFocus) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  ASSERT_NE(lg, nullptr);
  for (plat::Key k : {plat::Key::left, plat::Key::right, plat::Key::up, plat::Key::enter}) key(k);
  EXPECT_EQ(ui.navigationFocus(), nullptr);
  EXPECT_FALSE(lg->resumePanel->activeInHierarchy());

  lg->resumeBtnFunc();
  runtime.frame(kFrameSeconds);
  ASSERT_TRUE(lg->resumePanel->activeInHierarchy());
  key(plat::Key::down);
  const plat::Selectable* focus = ui.navigationFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(inside(focus->gameObject(), *lg->resumePanel)) << focus->gameObject().name();
}

}  // namespace
