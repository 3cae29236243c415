// Keys in play, in an off-road level and in a race: arrows steer and Enter
// does nothing to the HUD, Escape pauses and resumes, and closes the
// settings, while an open panel still takes the key focus.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "offroad/levelsGameManager.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_rect.h"
#include "race/racinggamemanager.h"
#include "tests/support/game_scenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool inside(const plat::GameObject& object, const plat::GameObject& panel) {
  for (const plat::GameObject* o = &object; o; o = o->parent())
    if (o == &panel) return true;
  return false;
}

struct PlayScene {
  const char* name;
  int index;
  plat::GameObject* (*pausePanel)();
  plat::GameObject* (*finishPanel)();
  bool (*driving)();     // past whatever comes before the start
  bool settingsOnPause;  // else on the HUD
};

void PrintTo(const PlayScene& scene, std::ostream* out) {
  *out << scene.name;
}

const PlayScene kPlayScenes[] = {
    {"offroad", 2, [] { return levelsGameManager::instance->resumePanel.get(); },
     [] { return levelsGameManager::instance->levelfinishPanel.get(); }, [] { return true; },
     false},
    {"race", 3, [] { return racinggamemanager::instance->pausePanel.get(); },
     [] { return racinggamemanager::instance->levelfinishPanel.get(); },
     [] { return racinggamemanager::instance->istime; }, true},
};

// A play scene opened and driven through the keys and the pointer.
class PlayKeys : protected test_support::GameScenes {
 protected:
  void open(int scene, bool (*started)()) {
    runtime.openScene(scene);
    runtime.frame(kFrameSeconds);
    for (int i = 0; i < 60 * 30 && !started(); ++i) runtime.frame(kFrameSeconds);
  }
  void key(plat::Key k) {
    ui.keyPress(k);
    runtime.frame(kFrameSeconds);
    ui.keyRelease(k);
    runtime.frame(kFrameSeconds);
  }
  // The object of that name, shown or not.
  plat::GameObject* named(std::string_view name) const {
    for (plat::GameObject* o : runtime.allObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  void click(const plat::GameObject& object) {
    const plat::Vec2 at = ui.mapping().toWindow(plat::canvasRectOf(object).center());
    ui.pointerPress(at);
    ui.pointerRelease(at);
    runtime.frame(kFrameSeconds);
  }
  std::string focusName() const {
    const plat::Selectable* focus = ui.navigationFocus();
    return focus ? focus->gameObject().name() : "none";
  }
};

class InPlayKeysTest : public ::testing::TestWithParam<PlayScene>, protected PlayKeys {
 protected:
  InPlayKeysTest() { open(GetParam().index, GetParam().driving); }
  plat::GameObject& pausePanel() const { return *GetParam().pausePanel(); }
};

TEST_P(InPlayKeysTest, DrivingKeysLeaveTheHudAloneAndThePausePanelTakesTheFocus) {
  ASSERT_TRUE(GetParam().driving());
  for (plat::Key k : {plat::Key::left, plat::Key::right, plat::Key::up, plat::Key::enter}) key(k);
  EXPECT_EQ(ui.navigationFocus(), nullptr);
  EXPECT_FALSE(pausePanel().activeInHierarchy());

  key(plat::Key::escape);
  ASSERT_TRUE(pausePanel().activeInHierarchy()) << "Escape presses the pause button";
  EXPECT_EQ(runtime.time().timeScale, 0.0);
  const plat::Selectable* focus = ui.navigationFocus();
  ASSERT_NE(focus, nullptr) << "the arrows used in driving show the focus";
  EXPECT_TRUE(inside(focus->gameObject(), pausePanel())) << focus->gameObject().name();
  EXPECT_EQ(focus->gameObject().name(), "resumeButton");

  key(plat::Key::escape);
  EXPECT_FALSE(pausePanel().activeInHierarchy()) << "Escape on the pause panel resumes";
  EXPECT_EQ(runtime.time().timeScale, 1.0);
}

TEST_P(InPlayKeysTest, TheSettingsButtonOpensTheSettingsAndEscapeClosesThem) {
  if (GetParam().settingsOnPause) key(plat::Key::escape);
  const plat::GameObject* button = named("settingButton");
  const plat::GameObject* settings = named("settingpanel");
  ASSERT_TRUE(button && settings);
  click(*button);
  EXPECT_TRUE(settings->activeInHierarchy());
  key(plat::Key::escape);
  EXPECT_FALSE(settings->activeInHierarchy());
}

TEST_P(InPlayKeysTest, TheFinishPanelOpensItsKeyFocusOnNext) {
  GetParam().finishPanel()->setActive(true);
  key(plat::Key::down);
  EXPECT_EQ(focusName(), "nextButton");
}

INSTANTIATE_TEST_SUITE_P(PlayScenes, InPlayKeysTest, ::testing::ValuesIn(kPlayScenes),
                         [](const auto& scene) { return std::string(scene.param.name); });

}  // namespace

namespace {

class RaceFinishKeysTest : public ::testing::Test, protected PlayKeys {
 protected:
  RaceFinishKeysTest() {
    open(3, [] { return racinggamemanager::instance->istime; });
  }
};

// The gift offer sits in the finish panel's box, so the keys reach it and the end buttons alike.
TEST_F(RaceFinishKeysTest, TheGiftOfferAndTheEndButtonsShareTheKeys) {
  racinggamemanager& rm = *racinggamemanager::instance;
  rm.levelfinishPanel->setActive(true);
  rm.carClaimImg->setActive(true);
  key(plat::Key::down);
  EXPECT_EQ(focusName(), "nextButton");
  std::set<std::string> reached;
  for (const plat::Selectable* control : plat::navigationScope(ui.drawOrder()).controls)
    reached.insert(control->gameObject().name());
  for (const char* name : {"nextButton", "restartButton", "homeButton", "freeClaimButton"})
    EXPECT_TRUE(reached.contains(name)) << name;
}

}  // namespace
