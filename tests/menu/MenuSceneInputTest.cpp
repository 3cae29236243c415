// The built menu scene driven as the window host drives it: the pointer,
// typed text and keys go to the UI system and reach the scene in its input
// step. The keys alone reach every control the pointer can press, and no other.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "menu/Gamemanager.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/game_scenes.h"

namespace {

using plat::Key;
using plat::Selectable;

constexpr double kFrameSeconds = 1.0 / 60.0;
// routes tries the arrows in this order, so of two equally short ways to a control it keeps the
// one found first.
constexpr Key kArrows[] = {Key::left, Key::right, Key::up, Key::down};

// Input is only handed to the UI system here, and the scene sees it when a frame runs, so the
// helpers run frames after sending it.
class MenuSceneInputTest : public ::testing::Test, protected test_support::GameScenes {
 protected:
  void openMenu(bool firstRun) {
    // A stored 0 brings up the name screen and a 1 skips it. appOpen is set to 1 as if the ad on
    // opening had been asked for already. zerucutscene is left alone, so the first off-road level
    // chosen plays the cut-scene.
    services.store.setInt("namescreen", firstRun ? 0 : 1);
    services.store.setInt("appOpen", 1);
    ui.setWindowSize({1280.0f, 720.0f});
    runtime.openScene(1);
    frames(2);
    menu = Gamemanager::instance.get();
    ASSERT_NE(menu, nullptr);
  }
  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) runtime.frame(kFrameSeconds);
  }
  // The press and the release each get a frame of their own, so one key costs two frames of game
  // time.
  void key(Key k) {
    ui.keyPress(k);
    frames();
    ui.keyRelease(k);
    frames();
  }
  void click(const plat::GameObject& object) {
    // Pointer events are given in window coordinates, so the centre of the object is converted
    // from canvas coordinates first.
    const plat::Vec2 at = ui.mapping().toWindow(plat::canvasRectOf(object).center());
    ui.pointerPress(at);
    ui.pointerRelease(at);
    frames();
  }
  // Where the focus stands, showing it first if the keys were not used yet.
  Selectable* focus() {
    if (!ui.navigationFocus()) key(Key::down);
    return ui.navigationFocus();
  }

  // Every control the arrows lead to from the focus, with the keys that lead there.
  std::map<Selectable*, std::vector<Key>> routes() {
    // A breadth-first search that really presses the keys: the queue hands out controls in the
    // order they were found, so the route kept for each is a shortest one. Trying one control
    // takes four arrows of two frames each, so ten controls let at least 80 frames, over a second,
    // pass in the scene.
    Selectable* start = focus();
    std::map<Selectable*, std::vector<Key>> found{{start, {}}};
    std::queue<Selectable*> next;
    next.push(start);
    while (!next.empty()) {
      Selectable* from = next.front();
      next.pop();
      for (Key arrow : kArrows) {
        // The arrow before may have moved the focus, so it is put back on the control being
        // explored before the next one is tried.
        ui.setNavigationFocus(from);
        key(arrow);
        Selectable* to = ui.navigationFocus();
        // A control already found keeps its first route and is not queued again, which is what
        // ends the search.
        if (!to || found.contains(to)) continue;
        found[to] = found[from];
        found[to].push_back(arrow);
        next.push(to);
      }
    }
    // The routes hold only from this control, so the focus must return to it before a caller
    // replays one.
    ui.setNavigationFocus(start);
    frames();
    return found;
  }
  // The controls of the open panel that a press of the pointer reaches.
  std::set<Selectable*> pointerReachable() const {
    std::set<Selectable*> reachable;
    // A control counts only if the hit test at its centre gives that same control, so one that is
    // covered there is left out. The hit test takes canvas coordinates, unlike the pointer events
    // in click.
    for (Selectable* control : plat::navigationScope(ui.drawOrder()).controls)
      if (ui.hitTest(plat::canvasRectOf(control->gameObject()).center()) == control)
        reachable.insert(control);
    return reachable;
  }
  static std::set<std::string> names(const std::set<Selectable*>& controls) {
    std::set<std::string> out;
    for (const Selectable* c : controls) out.insert(c->gameObject().name());
    return out;
  }
  void expectKeysReachWhatThePointerReaches(const char* where) {
    std::set<Selectable*> byKeys;
    for (const auto& [control, keys] : routes()) byKeys.insert(control);
    EXPECT_FALSE(byKeys.empty()) << where;
    // The names come first because they make a failure readable. The controls themselves are
    // compared as well, since two of them may share a name.
    EXPECT_EQ(names(byKeys), names(pointerReachable())) << where;
    EXPECT_EQ(byKeys, pointerReachable()) << where;
  }
  // Walks the arrows to the control on `object` and presses Enter there.
  void pressByKeys(const plat::GameObject& object) {
    for (const auto& [control, keys] : routes()) {
      if (&control->gameObject() != &object) continue;
      // The route is replayed from where routes left the focus, and the check after it makes sure
      // that Enter goes to the control that was meant.
      for (Key k : keys) key(k);
      ASSERT_EQ(ui.navigationFocus(), control);
      key(Key::enter);
      return;
    }
    FAIL() << object.name() << " cannot be reached with the keys";
  }
  std::string topPanel() const {
    const plat::Panel* panel = plat::navigationScope(ui.drawOrder()).panel;
    return panel ? panel->gameObject().name() : "";
  }
  plat::GameObject& named(const std::string& name) {
    for (plat::GameObject* o : ui.drawOrder())
      if (o->name() == name) return *o;
    // A reference has to be returned even when nothing matches, so the failure is recorded, the
    // first panel stands in and the test goes on.
    ADD_FAILURE() << name << " is not on screen";
    return *menu->firstPanel;
  }

  Gamemanager* menu = nullptr;
};

TEST_F(MenuSceneInputTest, TheNameFieldTakesTypedTextWithoutControlCharactersUpToSixteen) {
  struct Case {
    std::vector<std::string> typed;  // one text-input event each
    std::string kept;
  };
  // Control characters are dropped, also the two-byte ones such as \xc2\x85, while the text around
  // them stays. In the fourth case 15 letters and the p make 16, so "qrs" no longer fits. The last
  // case shows that the limit counts characters and not bytes. The text after \x9f is a separate
  // literal because the e would otherwise be read as part of the hex number.
  const Case cases[] = {
      {{"Al", "\t", "ex\x01", "\x7f", "\n", "\x1b"}, "Alex"},
      {{"Zoë ", "Ångström"}, "Zoë Ångström"},
      {{"Jo\xc2\x85",
        "\xc2\x9f"
        "e"},
       "Joe"},
      {{"abcdefghijklmno", "\x02p", "qrs"}, "abcdefghijklmnop"},
      {{"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"}, "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"},
  };
  openMenu(true);
  ASSERT_TRUE(menu->nameScreen->activeInHierarchy());
  plat::InputField& field = *menu->playerNametxt;
  for (const Case& c : cases) {
    // Each case starts from an empty field, as text left by the one before would use up part of
    // the sixteen.
    field.setText("");
    click(field.gameObject());
    ASSERT_TRUE(field.isFocused());
    for (const std::string& text : c.typed) ui.textInput(text);
    frames();
    EXPECT_EQ(field.text(), c.kept) << c.typed.front();
  }
  // The field still holds the sixteen letters of the last case, so one backspace must leave
  // fifteen.
  ui.keyPress(Key::backspace);
  frames();
  EXPECT_EQ(field.text(), "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ") << "backspace takes a whole character";
}

TEST_F(MenuSceneInputTest, AFirstRunPlayedWithTheKeysAloneReachesEveryButtonOnTheWay) {
  openMenu(true);
  expectKeysReachWhatThePointerReaches("name screen");
  pressByKeys(menu->playerNametxt->gameObject());
  ASSERT_TRUE(menu->playerNametxt->isFocused()) << "Enter starts typing in the field";
  ui.textInput("Kim");
  // Enter ends the typing, so that the arrows move the focus again on the way to the avatars.
  key(Key::enter);
  pressByKeys(*menu->avatarBtns[2]);
  EXPECT_EQ(services.store.getInt("playerAvatar"), 2);
  pressByKeys(named("nameStartButton"));
  EXPECT_EQ(services.store.getString("playerName"), "Kim");
  ASSERT_FALSE(menu->nameScreen->activeInHierarchy());
  EXPECT_EQ(focus()->gameObject().name(), "playButton") << "the focus goes on the main action";

  expectKeysReachWhatThePointerReaches("first panel");
  pressByKeys(named("rateUsButton"));
  ASSERT_TRUE(menu->rateusPanel->activeInHierarchy());
  expectKeysReachWhatThePointerReaches("rate-us dialog");
  pressByKeys(*menu->stars[1]);
  // Star 1 counted from 0 is a rating of 2, too low to open the store page.
  EXPECT_EQ(menu->starbtn, 2);
  pressByKeys(named("rateSubmitButton"));
  EXPECT_FALSE(menu->rateusPanel->activeInHierarchy());
  pressByKeys(named("settingsButton"));
  expectKeysReachWhatThePointerReaches("settings dialog");
  pressByKeys(named("vibrationOffButton"));
  EXPECT_TRUE(named("vibrationoftick").activeInHierarchy());
  pressByKeys(named("settingSaveButton"));
  EXPECT_EQ(topPanel(), "firstPanel");

  pressByKeys(named("playButton"));
  ASSERT_TRUE(menu->modeSelection->activeInHierarchy());
  expectKeysReachWhatThePointerReaches("mode panel");
  pressByKeys(named("offroadModeButton"));
  ASSERT_TRUE(menu->offroadLevelselectionPanel->activeInHierarchy());
  expectKeysReachWhatThePointerReaches("off-road levels, locked");
  pressByKeys(*menu->adbtn[3]);
  ASSERT_TRUE(menu->rewardAdswaitobj->gameObject().activeInHierarchy());
  // Six seconds at 60 frames each pass before the controls of the dialog are compared and Escape
  // closes it.
  frames(6 * 60);
  expectKeysReachWhatThePointerReaches("wait dialog");
  key(Key::escape);
  EXPECT_FALSE(menu->rewardAdswaitobj->gameObject().activeInHierarchy());
  pressByKeys(*menu->unlocklevelsBtn[0]);
  // This is the first off-road level chosen, so the cut-scene plays, and its skip button is the
  // way on to the garage.
  ASSERT_TRUE(menu->skipBtn->activeInHierarchy());
  expectKeysReachWhatThePointerReaches("cut-scene");
  pressByKeys(named("skipButton"));
  ASSERT_TRUE(menu->garagePanel->activeInHierarchy());

  expectKeysReachWhatThePointerReaches("garage, first hero vehicle");
  pressByKeys(named("blackButton"));
  EXPECT_TRUE(menu->rewardAdswaitobj->gameObject().activeInHierarchy());
  frames(6 * 60);
  key(Key::escape);
  EXPECT_FALSE(menu->rewardAdswaitobj->gameObject().activeInHierarchy());
  pressByKeys(named("nextButton"));
  expectKeysReachWhatThePointerReaches("garage, two-door hero vehicle");
  // No coins were ever stored, so the buy button opens the coin notice instead of buying the
  // vehicle.
  pressByKeys(named("buyBtn"));
  EXPECT_TRUE(menu->buyCoinImgPanel->activeInHierarchy()) << "no coins yet";
  // The first vehicle has to be back on the stage before selecting, which then stores car 0 and
  // starts the loading screen.
  pressByKeys(named("previousButton"));
  pressByKeys(named("selectBtn"));
  EXPECT_EQ(services.store.getInt("car"), 0);
  EXPECT_TRUE(menu->loadingScreen->activeInHierarchy());
}

TEST_F(MenuSceneInputTest, RaceTracksAndTheGarageBackButtonWithTheKeys) {
  openMenu(false);
  // The first key only makes the focus visible. It must not also move it on from the play button.
  key(Key::down);
  EXPECT_EQ(focus()->gameObject().name(), "playButton") << "the first key shows the main action";
  pressByKeys(named("playButton"));
  pressByKeys(named("racingModeButton"));
  ASSERT_TRUE(menu->racingLevelselectionPanel->activeInHierarchy());
  expectKeysReachWhatThePointerReaches("race tracks, locked");
  pressByKeys(*menu->racingunlocklevelsBtn[0]);
  ASSERT_TRUE(menu->garagePanel->activeInHierarchy());
  EXPECT_EQ(focus()->gameObject().name(), "selectBtn");
  expectKeysReachWhatThePointerReaches("garage, race vehicle");
  // Escape leaves the garage for the mode panel and not for the list of tracks it was entered
  // from.
  key(Key::escape);
  EXPECT_TRUE(menu->modeSelection->activeInHierarchy());
  pressByKeys(named("modeBackButton"));
  EXPECT_TRUE(menu->firstPanel->activeInHierarchy());
}

}  // namespace
