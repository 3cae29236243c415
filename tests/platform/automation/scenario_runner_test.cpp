#include "platform/automation/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/autopilot.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

using plat::automation::ScenarioRunner;
using plat::automation::splitWords;
using plat::automation::Word;

namespace {

// A counter scene: the button adds one to a label, then quits at three.
class Counter : public plat::Behaviour {
 public:
  plat::Text* label = nullptr;
  int count = 0;
  void addBtnFunc() {
    label->text = std::to_string(++count);
    plat::Log::info("counted " + label->text);
    startSequence(pauseLater());
  }
  plat::Sequence pauseLater() {
    co_await plat::seconds(1.0);
    plat::Time::setTimeScale(0.0);
  }
};

void buildCounterScene(plat::Runtime& rt) {
  auto root = rt.createObject("counter");
  auto& counter = root->addBehaviour<Counter>();
  auto label = rt.createObject("countText", root.get());
  counter.label = &label->addBehaviour<plat::Text>();
  counter.label->text = "0";
  auto button = rt.createObject("addButton", root.get());
  button->addBehaviour<plat::Button>().bind(counter, "addBtnFunc", &Counter::addBtnFunc);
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

  plat::automation::ScriptResult run(const std::string& text) {
    ScenarioRunner runner(rt, store);
    std::istringstream in(text);
    return runner.run(in);
  }
};

}  // namespace

TEST(ScriptWords, QuotesCommentsAndBlanks) {
  const auto words = splitWords(R"(  text  title == "Level 1 # not a comment"  # a comment)");
  ASSERT_TRUE(words);
  EXPECT_EQ(
      *words,
      (std::vector<Word>{
          {"text", false}, {"title", false}, {"==", false}, {"Level 1 # not a comment", true}}));
  EXPECT_FALSE(splitWords(R"(type nameField "open)"));
  EXPECT_TRUE(splitWords("# only a comment")->empty());
}

TEST_F(ScenarioTest, PressWaitAndExpectDriveTheScene) {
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
    expect scene 99
  )");
  EXPECT_TRUE(result.ok) << result.lineNumber << ": " << result.line << " -> " << result.found;
  EXPECT_TRUE(result.quit);
  EXPECT_EQ(rt.findObjectOfType<plat::InputField>()->text(), "Sam Ray");
  EXPECT_TRUE(rt.quitRequested());
}

TEST_F(ScenarioTest, WaitCountsScaledSecondsInWholeFrames) {
  const auto before = rt.time().frameCount;
  EXPECT_TRUE(run("wait 2").ok);
  EXPECT_EQ(rt.time().frameCount - before, 120u);
}

TEST_F(ScenarioTest, FirstFailingLineIsReportedWithWhatWasFound) {
  struct Case {
    std::string script;
    int line;
    std::string found;
  };
  const std::vector<Case> cases = {
      {"frames 1\nexpect text countText == \"5\"", 2, "text is \"0\""},
      {"expect store coins == 3", 1, "coins is 0"},
      {"press Counter.missing", 1, "no active, interactable button bound to Counter.missing"},
      {"expect active nowhere true", 1, "no object named \"nowhere\""},
      {"jump high", 1, "unknown command \"jump\""},
      {"expect log \"never written\"", 1, "no log line containing \"never written\""},
      {"until scene 3 within 0.5", 1, "still not true after"},
      {"press Counter.addBtnFunc\nuntil timescale 0\nwait 1", 3, "the wait did not end within 60"},
      {"call Nobody.thing", 1, "no operation named Nobody.thing"},
      {"type countText \"x\"", 1, "no input field on \"countText\""},
  };
  for (const auto& c : cases) {
    const auto result = run(c.script);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_EQ(result.lineNumber, c.line) << c.script;
    EXPECT_NE(result.found.find(c.found), std::string::npos) << c.script << " -> " << result.found;
    rt.setTimeScale(1.0);
  }
}

namespace {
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
