// The scenario runner: drives the real game frame by frame from a script of
// commands and conditions, and stops at the first line that does not hold.
// Frames run at a fixed 1/60 s as fast as the machine allows; "real seconds"
// are the runtime's unscaled clock, which advances by that same fixed frame
// time, so every run of a script sees the same times. The language is written
// down in docs/scripting.md.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "platform/automation/outcome.h"
#include "platform/automation/script_words.h"
#include "platform/core/runtime.h"
#include "platform/store/progress_store.h"

namespace plat::automation {

struct ScriptResult {
  bool ok = true;
  int lineNumber = 0;
  std::string line;
  std::string found;
  bool quit = false;
};

struct RunnerOptions {
  double frameSeconds = 1.0 / 60.0;
  double defaultUntilSeconds = 30.0;
  double waitLimitSeconds = 60.0;
};

class ScenarioRunner {
 public:
  using Args = std::vector<Word>;
  using Command = std::function<Outcome(const Args& args)>;
  using Condition = std::function<Outcome(const Args& args)>;

  // Links the game opens are logged and recorded for `link` instead of reaching a browser.
  ScenarioRunner(Runtime& runtime, ProgressStore& store, RunnerOptions options = {});
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;
  ~ScenarioRunner();

  // Extensions for modules the runner does not know (ads, analytics).
  void addCommand(std::string name, Command command);
  void addCondition(std::string name, Condition condition);
  // A condition that moves a mark when it holds; `not` refuses it.
  void addMarkedCondition(std::string name, Condition condition);

  ScriptResult run(std::istream& script);
  Outcome runLine(const Args& words);
  Outcome evaluate(const Args& condition);
  void runFrame();

  Runtime& runtime() { return runtime_; }
  ProgressStore& store() { return store_; }

 private:
  struct ConditionEntry {
    Condition condition;
    bool marked = false;
  };

  Outcome frames(const Args& a);
  Outcome wait(const Args& a, bool real);
  Outcome until(const Args& a);
  Outcome press(const Args& a);
  Outcome call(const Args& a);
  Outcome type(const Args& a);
  Outcome set(const Args& a);
  Outcome teleport(const Args& a);
  Outcome autopilot(const Args& a);
  Outcome loadDelay(const Args& a);
  Outcome tap(const Args& a);
  Outcome drag(const Args& a);
  Outcome quit(const Args& a);
  Outcome notCondition(const Args& a);

  Runtime& runtime_;
  ProgressStore& store_;
  RunnerOptions options_;
  std::map<std::string, Command, std::less<>> commands_;
  std::map<std::string, ConditionEntry, std::less<>> conditions_;
  std::vector<std::string> links_;
  bool quitByScript_ = false;
};

}  // namespace plat::automation
