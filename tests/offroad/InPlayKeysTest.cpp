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

// Walks from the object up its parents to the root, whose null parent ends the loop. The walk
// starts at the object itself, so a panel counts as inside itself.
bool inside(const plat::GameObject& object, const plat::GameObject& panel) {
  for (const plat::GameObject* o = &object; o; o = o->parent())
    if (o == &panel) return true;
  return false;
}

// What differs between the two scenes, so that one set of tests serves both. The panels are given
// as functions because they belong to a scene instance that exists only once the scene is open;
// call them after open().
struct PlayScene {
  const char* name;
  int index;
  plat::GameObject* (*pausePanel)();
  plat::GameObject* (*finishPanel)();
  plat::GameObject* (*vehicleOffer)();  // shown beside the finish panel
  const char* plainClaim;               // the offer's button that shows no ad
  bool (*driving)();                    // past whatever comes before the start
  bool settingsOnPause;                 // else on the HUD
};

// GoogleTest finds this by argument lookup and prints the scene's name in failures; without it the
// parameter would be dumped as raw bytes.
void PrintTo(const PlayScene& scene, std::ostream* out) {
  *out << scene.name;
}

using Lg = levelsGameManager;
using Rm = racinggamemanager;
// Each row runs every InPlayKeysTest once. The lambdas capture nothing, which is what lets them
// convert to the plain function pointers of PlayScene.
const PlayScene kPlayScenes[] = {
    {.name = "offroad",
     .index = 2,
     .pausePanel = [] { return Lg::instance->resumePanel.get(); },
     .finishPanel = [] { return Lg::instance->levelfinishPanel.get(); },
     .vehicleOffer = [] { return Lg::instance->carClaimImg.get(); },
     .plainClaim = "freeclaimfutton",
     .driving = [] { return true; },
     .settingsOnPause = false},
    {.name = "race",
     .index = 3,
     .pausePanel = [] { return Rm::instance->pausePanel.get(); },
     .finishPanel = [] { return Rm::instance->levelfinishPanel.get(); },
     .vehicleOffer = [] { return Rm::instance->carClaimImg.get(); },
     .plainClaim = "freeClaimButton",
     .driving = [] { return Rm::instance->istime; },
     .settingsOnPause = true},
};

// A play scene opened and driven through the keys and the pointer.
class PlayKeys : protected test_support::GameScenes {
 protected:
  // Runs one frame before the first started() call, then at most 60 * 30 = 1800 frames, 30 s of
  // scene time. It returns even when the start never came, so a test that depends on driving has
  // to assert it.
  void open(int scene, bool (*started)()) {
    runtime.openScene(scene);
    runtime.frame(kFrameSeconds);
    for (int i = 0; i < 60 * 30 && !started(); ++i) runtime.frame(kFrameSeconds);
  }
  // A frame follows the press and another the release, so the scene updates once with the key down
  // and once with it up.
  void key(plat::Key k) {
    ui.keyPress(k);
    runtime.frame(kFrameSeconds);
    ui.keyRelease(k);
    runtime.frame(kFrameSeconds);
  }
  // The object of that name, shown or not.
  plat::GameObject* named(std::string_view name) const {
    // The first match wins where names repeat, and a name that is absent gives null, which callers
    // check.
    for (plat::GameObject* o : runtime.allObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  // Aims at the centre of the object's canvas rectangle, turned into window coordinates as a real
  // pointer would report them. Press and release share one point and one frame.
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
  // The scene is already open, and past its start if that came in time, when a test body begins.
  InPlayKeysTest() { open(GetParam().index, GetParam().driving); }
  plat::GameObject& pausePanel() const { return *GetParam().pausePanel(); }
};

TEST_P(InPlayKeysTest, DrivingKeysLeaveTheHudAloneAndThePausePanelTakesTheFocus) {
  ASSERT_TRUE(GetParam().driving());
  // Enter comes last on purpose: had an arrow put the focus on a HUD control, Enter would press
  // it. These presses also matter later, since they are why the pause panel shows a focus at once.
  for (plat::Key k : {plat::Key::left, plat::Key::right, plat::Key::up, plat::Key::enter}) key(k);
  EXPECT_EQ(ui.navigationFocus(), nullptr);
  EXPECT_FALSE(pausePanel().activeInHierarchy());

  key(plat::Key::escape);
  ASSERT_TRUE(pausePanel().activeInHierarchy()) << "Escape presses the pause button";
  // A time scale of 0 is what holds the game still while paused; resuming has to bring it back to
  // exactly 1.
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
  // In the race the settings button sits on the pause panel, so the game is paused first; off-road
  // it is on the HUD and can be clicked while driving.
  if (GetParam().settingsOnPause) key(plat::Key::escape);
  const plat::GameObject* button = named("settingButton");
  // Found while still closed, which works because named() also returns objects that aren't shown.
  const plat::GameObject* settings = named("settingpanel");
  ASSERT_TRUE(button && settings);
  click(*button);
  EXPECT_TRUE(settings->activeInHierarchy());
  key(plat::Key::escape);
  EXPECT_FALSE(settings->activeInHierarchy());
}

TEST_P(InPlayKeysTest, TheFinishPanelOpensItsKeyFocusOnNextAndTheVehicleOfferIsInReachToo) {
  // Both panels are switched on by hand, which spares the test from driving a whole level to its
  // end.
  GetParam().finishPanel()->setActive(true);
  GetParam().vehicleOffer()->setActive(true);
  // The first arrow press only opens the focus on its starting control; it doesn't step past it.
  key(plat::Key::down);
  EXPECT_EQ(focusName(), "nextButton");
  std::set<std::string> reached;
  // Gathers what the arrows can reach from the current draw order. The offer stands beside the
  // finish panel, so this fails if navigation is confined to the panel alone.
  for (const plat::Selectable* control : plat::navigationScope(ui.drawOrder()).controls)
    reached.insert(control->gameObject().name());
  for (const char* name : {"nextButton", GetParam().plainClaim})
    EXPECT_TRUE(reached.contains(name)) << name;
}

// The scene name becomes the test's suffix, such as "/offroad", so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PlayScenes, InPlayKeysTest, ::testing::ValuesIn(kPlayScenes),
                         [](const auto& scene) { return std::string(scene.param.name); });

}  // namespace
