/*
 * Feeds short scripts to ScenarioRunner and checks the result it returns: whether it passed,
 * whether the application quit, and the number, text and finding of the line that stopped it. Most
 * tests use a small counter scene whose button changes a label, writes to the log and later stops
 * the game clock. The fixture's run makes a new runner on the same runtime and store, so scene,
 * time scale and a quit carry over between scripts within a test. Frames advance through the
 * scripts' own waits, at 60 to the second. The pointer test builds its own runtime, as it needs a
 * UI system and a canvas.
 */
#include "platform/automation/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/autopilot.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

using plat::automation::ScenarioRunner;
using plat::automation::splitWords;
using plat::automation::Word;

namespace {

// A counter scene: the button adds one to a label, then quits at three.
class Counter : public plat::Behaviour {
 public:
  // Must be set before the first press, since addBtnFunc writes through it unchecked.
  plat::Text* label = nullptr;
  int count = 0;
  // Leaves three traces for scripts to check: the label text, a log line such as "counted 1", and
  // a time scale of 0 one second later. The count is raised before it is shown, so the first press
  // gives "1".
  void addBtnFunc() {
    label->text = std::to_string(++count);
    plat::Log::info("counted " + label->text);
    startSequence(pauseLater());
  }
  // The load is asynchronous, which gives `load-delay` something to hold back.
  void loadNext() { plat::Runtime::current().loadSceneAsync(1); }
  void quitGame() { plat::App::quit(); }
  // Once this has run, scaled time stands still: a `wait` can no longer finish, while `wait-real`
  // still can. A test that goes on to use scaled time must set the scale back first.
  plat::Sequence pauseLater() {
    co_await plat::seconds(1.0);
    plat::Time::setTimeScale(0.0);
  }
};

// Everything hangs below "counter", so scripts can use a bare name or a path such as
// `counter/countText`. The buttons are bound by method name alone, and scripts press them as
// `Counter.addBtnFunc`, with the class in front.
void buildCounterScene(plat::Runtime& rt) {
  auto root = rt.createObject("counter");
  auto& counter = root->addBehaviour<Counter>();
  auto label = rt.createObject("countText", root.get());
  counter.label = &label->addBehaviour<plat::Text>();
  counter.label->text = "0";
  auto button = rt.createObject("addButton", root.get());
  button->addBehaviour<plat::Button>().bind(counter, "addBtnFunc", &Counter::addBtnFunc);
  auto quitButton = rt.createObject("quitButton", root.get());
  quitButton->addBehaviour<plat::Button>().bind(counter, "quitGame", &Counter::quitGame);
  // Switched off but present: `expect active hiddenPanel false` must find an inactive object
  // instead of reporting it missing.
  auto hidden = rt.createObject("hiddenPanel", root.get());
  hidden->setActive(false);
  auto field = rt.createObject("nameField", root.get());
  field->addBehaviour<plat::InputField>();
}

struct ScriptRun {
  plat::automation::ScriptResult result;
  plat::MemoryStore store;
};

class ScenarioTest : public ::testing::Test {
 protected:
  plat::Runtime rt;
  plat::MemoryStore store;

  void SetUp() override {
    plat::Log::setEchoLevel(plat::LogLevel::error);
    rt.registerScene(0, "counter", buildCounterScene);
    rt.openScene(0);
  }
  void TearDown() override { plat::Log::setEchoLevel(plat::LogLevel::info); }

  // The runner lives for this one call, so a test that needs state kept by the runner itself has
  // to put all its lines into one script.
  plat::automation::ScriptResult run(const std::string& text) {
    ScenarioRunner runner(rt, store);
    std::istringstream in(text);
    return runner.run(in);
  }
};

}  // namespace

TEST(ScriptWords, QuotesCommentsAndBlanks) {
  // The flag in each Word tells whether it was quoted. Inside quotes a # is ordinary text; outside
  // it ends the line.
  const auto words = splitWords(R"(  text  title == "Level 1 # not a comment"  # a comment)");
  ASSERT_TRUE(words);
  EXPECT_EQ(
      *words,
      (std::vector<Word>{
          {"text", false}, {"title", false}, {"==", false}, {"Level 1 # not a comment", true}}));
  // An unclosed quote yields no list at all, whereas a line holding just a comment yields an empty
  // one. Callers can thus tell a malformed line from a blank one.
  EXPECT_FALSE(splitWords(R"(type nameField "open)"));
  EXPECT_TRUE(splitWords("# only a comment")->empty());
}

TEST_F(ScenarioTest, PressWaitAndExpectDriveTheScene) {
  // Two presses bring the label to "2". The log checks move forward, so after "counted 2" has
  // matched, "counted 1" lies behind and `no-log` holds. The pause comes one second after the
  // presses, inside the limit of 3; from then on the script waits with `wait-real`, because the
  // scaled clock has stopped.
  const auto result = run(R"(
    # press twice, then the sequence pauses the game one second later
    expect text countText == "0"
    press Counter.addBtnFunc
    press Counter.addBtnFunc addButton
    expect text counter/countText == "2"
    expect log "counted 1"
    expect log "counted 2"
    expect no-log "counted 1"
    until timescale 0 within 3
    expect active hiddenPanel false
    expect active countText true
    type nameField "Sam Ray"
    set coins int 250
    set playerName str "Sam"
    expect store coins == 250
    expect store playerName == "Sam"
    expect scene 0
    wait-real 0.5
    quit
    # comments and blank lines may follow a quit
  )");
  EXPECT_TRUE(result.ok) << result.lineNumber << ": " << result.line << " -> " << result.found;
  EXPECT_TRUE(result.quit);
  EXPECT_EQ(rt.findObjectOfType<plat::InputField>()->text(), "Sam Ray");
  EXPECT_TRUE(rt.quitRequested());
}

TEST_F(ScenarioTest, WaitCountsScaledSecondsInWholeFrames) {
  const auto before = rt.time().frameCount;
  EXPECT_TRUE(run("wait 2").ok);
  // Two seconds at 60 frames each.
  EXPECT_EQ(rt.time().frameCount - before, 120u);
}

TEST_F(ScenarioTest, AWaitLongerThanAMinuteEndsWhileItsClockRuns) {
  const auto before = rt.time().frameCount;
  EXPECT_TRUE(run("wait 90\nwait-real 61").ok);
  // The runner gives up on a wait when its clock has stood still for 60 real seconds. Both waits
  // are longer than that but their clocks keep moving, so they must run to the end: 151 seconds,
  // or 9060 frames.
  EXPECT_EQ(rt.time().frameCount - before, (90u + 61u) * 60u);
}

// Even `frames`, which would run no frame against the stopped game.
TEST_F(ScenarioTest, ALineAfterTheGameQuitItselfFailsNamingThatLine) {
  const auto result = run("press Counter.quitGame quitButton\n\nframes 3\nexpect scene 0");
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.quit);
  EXPECT_EQ(result.lineNumber, 3);
  EXPECT_EQ(result.line, "frames 3");
  EXPECT_NE(result.found.find("the game quit itself before this line"), std::string::npos)
      << result.found;
}

TEST_F(ScenarioTest, FirstFailingLineIsReportedWithWhatWasFound) {
  struct Case {
    std::string script;
    int line;
    std::string found;
  };
  // The cases run in order on one runtime. A key that was never stored reads as 0 in a numeric
  // comparison, hence "coins is 0". In the timescale case the counter's sequence stops the clock,
  // `until` sees that and passes, and the scaled `wait 1` after it can make no progress.
  const std::vector<Case> cases = {
      {"frames 1\nexpect text countText == \"5\"", 2, "text is \"0\""},
      {"expect store coins == 3", 1, "coins is 0"},
      {"press Counter.missing", 1,
       "no active, interactable button or toggle bound to Counter.missing"},
      {"expect active nowhere true", 1, "no object named \"nowhere\""},
      {"jump high", 1, "unknown command \"jump\""},
      {"expect log \"never written\"", 1, "no log line containing \"never written\""},
      {"until scene 3 within 0.5", 1, "still not true after"},
      {"press Counter.addBtnFunc\nuntil timescale 0\nwait 1", 3,
       "the wait's clock stood still for 60 real seconds (time scale 0)"},
      {"call Nobody.thing", 1, "no operation named Nobody.thing"},
      {"type countText \"x\"", 1, "no input field on \"countText\""},
      {"load-delay soon", 1, "usage: load-delay S"},
      // Last: the runtime stays quit.
      {"quit\n\nexpect scene 99\nframes 1", 3, "the application quit before this line"},
  };
  for (const auto& c : cases) {
    const auto result = run(c.script);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_EQ(result.lineNumber, c.line) << c.script;
    EXPECT_NE(result.found.find(c.found), std::string::npos) << c.script << " -> " << result.found;
    // The button case leaves the time scale at 0. Without this reset, the next script that waits
    // in scaled time would stall.
    rt.setTimeScale(1.0);
  }
}

namespace {
// Being a behaviour puts it into the scene, where the runner can find it, and the Autopilot
// interface receives the switch. Calls are recorded in order, so the test sees both the values and
// their number.
class FakeAutopilot : public plat::Behaviour, public plat::automation::Autopilot {
 public:
  std::vector<bool> switched;
  void setAutopilot(bool on) override { switched.push_back(on); }
};
}  // namespace

TEST_F(ScenarioTest, AutopilotSwitchesTheLiveDriverAndFailsWithoutOne) {
  const auto none = run("autopilot off\nautopilot on");
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.lineNumber, 2);
  EXPECT_NE(none.found.find("no autopilot"), std::string::npos) << none.found;

  auto& pilot = rt.createObject("driver")->addBehaviour<FakeAutopilot>();
  const auto result = run("autopilot on\nautopilot off\nautopilot sideways");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.lineNumber, 3);
  EXPECT_EQ(pilot.switched, (std::vector<bool>{true, false}));
}

namespace {

// A persistent service the way the game's singletons are: made on first use.
class Garage : public plat::Behaviour {
 public:
  // Static, so it outlasts the runtime that owns the object. A test must set it to null before
  // use, or Instance would return a garage from an earlier runtime.
  inline static Garage* made = nullptr;
  static Garage& Instance() {
    if (!made) made = &plat::Runtime::current().createObject("Garage")->addBehaviour<Garage>();
    return *made;
  }
  std::string last;
  // Takes one parameter of each kind that `call` converts and joins them into one string, so a
  // single comparison checks them all. std::to_string writes 0.5 as "0.500000".
  void buy(const std::string& what, int coins, double discount, bool gift) {
    last =
        what + " " + std::to_string(coins) + " " + std::to_string(discount) + (gift ? " gift" : "");
  }
  int coins() const { return 7; }
};

}  // namespace

TEST_F(ScenarioTest, CallPassesEveryArgumentAndMakesSingletonsOnDemand) {
  plat::Operations::add<Garage>("buy", &Garage::buy);
  plat::Operations::add<Garage>("coins", &Garage::coins);
  // The scene contains no Garage, so the first `call` has to create it through Instance.
  Garage::made = nullptr;
  const auto result = run(R"(
    call Garage.coins
    call Garage.buy "red truck" 250 0.5 true
  )");
  EXPECT_TRUE(result.ok) << result.lineNumber << ": " << result.found;
  ASSERT_NE(Garage::made, nullptr);
  EXPECT_EQ(Garage::made->last, "red truck 250 0.500000 gift");

  // The number of arguments must match exactly, and an argument that does not convert is named by
  // its position counted from 1: "lots" is the second, "maybe" the fourth.
  const struct {
    const char* line;
    const char* found;
  } failures[] = {
      {"call Garage.buy truck 250", "Garage.buy takes 4 argument(s), 2 given"},
      {"call Garage.buy truck lots 0.5 true", "argument 2 of Garage.buy must be a whole number"},
      {"call Garage.buy truck 1 0.5 maybe", "argument 4 of Garage.buy must be true or false"},
      {"call Garage.coins 3", "takes 0 argument(s), 1 given"},
  };
  for (const auto& f : failures) {
    const auto r = run(f.line);
    EXPECT_FALSE(r.ok) << f.line;
    EXPECT_NE(r.found.find(f.found), std::string::npos) << f.line << " -> " << r.found;
  }
}

TEST_F(ScenarioTest, PressFlipsAToggleTheWayAClickDoes) {
  auto& panel = *rt.find("counter");
  auto& toggle = rt.createObject("soundToggle", &panel)->addBehaviour<plat::Toggle>();
  std::vector<bool> changes;
  // The last argument is the name that `press` looks for; the toggle needs no button binding.
  toggle.onValueChanged.add(
      *panel.getBehaviour<Counter>(), [&](bool on) { changes.push_back(on); }, "Counter.sound");
  EXPECT_TRUE(run("press Counter.sound\npress Counter.sound soundToggle\npress Counter.sound").ok);
  // The toggle starts off, so three presses give on, off, on. Naming the object in the second
  // press changes nothing, as it is the same toggle.
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));

  toggle.setInteractable(false);
  const auto result = run("press Counter.sound");
  EXPECT_FALSE(result.ok);
  // Still three entries: the refused press must not reach the listener.
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ScenarioTest, TypeReachesTheFieldWhoseTextALabelShows) {
  auto* field = rt.findObjectOfType<plat::InputField>();
  auto label = rt.createObject("nameText", &field->gameObject());
  // This link is what lets `type nameText` reach the field although the label has no input field
  // of its own. `type countText` fails in the table above because no field shows its text there.
  field->textLabel = &label->addBehaviour<plat::Text>();
  EXPECT_TRUE(run("type nameText \"Ada\"\nexpect text nameText == \"Ada\"").ok);
  EXPECT_EQ(field->text(), "Ada");
}

TEST_F(ScenarioTest, LoadDelayHoldsEverySceneLoadForItsRealSeconds) {
  rt.registerScene(1, "next", [](plat::Runtime& r) { r.createObject("next"); });
  // `call` finds methods through this registration, while `press` goes by the button's binding.
  plat::Operations::add<Counter>("loadNext", &Counter::loadNext);
  const auto result = run(R"(
    load-delay 2
    call Counter.loadNext
    wait-real 1.9
    expect scene 0
    until scene 1 within 0.2
  )");
  EXPECT_TRUE(result.ok) << result.lineNumber << ": " << result.found;
  rt.openScene(0);
  const auto tooSoon = run("load-delay 2\ncall Counter.loadNext\nuntil scene 1 within 1");
  EXPECT_FALSE(tooSoon.ok);
  EXPECT_EQ(tooSoon.lineNumber, 3);
  rt.openScene(0);
  // A delay of 0 lifts the hold: the load now has to finish within 0.2 seconds, or 12 frames.
  EXPECT_TRUE(run("load-delay 0\ncall Counter.loadNext\nuntil scene 1 within 0.2").ok);
}

namespace {

// Notes where the primary pointer is held, in the reference space, each frame.
class PointerTrail : public plat::Behaviour {
 public:
  std::vector<plat::Vec2> held;
  void update() override {
    // Records canvas coordinates rather than window pixels, so the entries compare directly with
    // the numbers in the script even though the window is half size.
    const auto& input = plat::UiSystem::of(gameObject().runtime())->input();
    if (input.pointerHeld()) held.push_back(input.pointerCanvas());
  }
};

}  // namespace

TEST(ScenarioPointer, TapClicksWhereItPointsAndDragMovesThePointerFrameByFrame) {
  plat::Runtime rt;
  plat::UiSystem ui{rt};
  ui.setWindowSize({640.0f, 360.0f});  // half the reference size: points are scaled
  auto canvas = rt.createObject("canvas");
  canvas->addBehaviour<plat::Canvas>();
  auto button = rt.createObject("addButton", canvas.get());
  button->addBehaviour<plat::UiRect>().place({200.0f, 200.0f}, {100.0f, 100.0f});
  button->addBehaviour<plat::Image>();
  auto& counter = rt.createObject("counter")->addBehaviour<Counter>();
  // Starts empty, unlike the "0" of the counter scene, so the script checks for "" after the tap
  // that misses.
  counter.label = &rt.createObject("countText")->addBehaviour<plat::Text>();
  button->addBehaviour<plat::Button>().bind(counter, "addBtnFunc", &Counter::addBtnFunc);
  auto& trail = rt.createObject("trail")->addBehaviour<PointerTrail>();
  plat::MemoryStore store;
  ScenarioRunner runner(rt, store);

  std::istringstream script(R"(
    tap 600 600
    expect text countText == ""
    tap 210 190
    expect text countText == "1"
    drag 100 100 300 50 0.5
    tap 1 x
  )");
  const auto result = runner.run(script);
  EXPECT_EQ(result.lineNumber, 7) << result.line << " -> " << result.found;
  EXPECT_NE(result.found.find("usage: tap X Y"), std::string::npos) << result.found;
  // Two taps of one held frame each, then the drag: down, 30 moves.
  ASSERT_EQ(trail.held.size(), 2u + 31u);
  // Entries 0 and 1 are the taps and entry 2 is the drag's press at its start. Entry 17 comes 15
  // moves later, halfway through 30, so x is 100 + 200 * 15 / 30 = 200.
  EXPECT_NEAR(trail.held[2].x, 100.0f, 0.01f);
  EXPECT_NEAR(trail.held[2].y, 100.0f, 0.01f);
  EXPECT_NEAR(trail.held[17].x, 200.0f, 0.01f);
  EXPECT_NEAR(trail.held.back().x, 300.0f, 0.01f);
  EXPECT_NEAR(trail.held.back().y, 50.0f, 0.01f);
}
