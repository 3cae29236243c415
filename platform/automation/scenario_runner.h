// The scenario runner: drives the real game frame by frame from a script of
// commands and conditions, and stops at the first line that does not hold.
// Frames run at a fixed 1/60 s; "real seconds" are the runtime's unscaled
// clock, which the runner can keep in step with the wall clock so that work
// on other threads (ad networks) sees the same time as the script.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "platform/automation/script_words.h"
#include "platform/core/runtime.h"
#include "platform/store/progress_store.h"

namespace plat::automation {

struct Outcome {
  bool ok = true;
  std::string found;  // what was found instead, when not ok
  static Outcome pass() { return {}; }
  static Outcome fail(std::string found) { return {false, std::move(found)}; }
};

struct ScriptResult {
  bool ok = true;
  int lineNumber = 0;
  std::string line;
  std::string found;
  bool quit = false;
};

struct RunnerOptions {
  double frameSeconds = 1.0 / 60.0;
  bool paceToWallClock = false;
  double defaultUntilSeconds = 30.0;
  double waitLimitSeconds = 60.0;
};

class ScenarioRunner {
 public:
  using Args = std::vector<Word>;
  using Command = std::function<Outcome(const Args& args)>;
  using Condition = std::function<Outcome(const Args& args)>;

  ScenarioRunner(Runtime& runtime, ProgressStore& store, RunnerOptions options = {});

  // Extensions for modules the runner does not know (ads, analytics).
  void addCommand(std::string name, Command command);
  void addCondition(std::string name, Condition condition);

  ScriptResult run(std::istream& script);
  Outcome runLine(const Args& words);
  Outcome evaluate(const Args& condition);
  void runFrame();

 private:
  Outcome frames(const Args& a);
  Outcome wait(const Args& a, bool real);
  Outcome until(const Args& a);
  Outcome press(const Args& a);
  Outcome call(const Args& a);
  Outcome type(const Args& a);
  Outcome set(const Args& a);
  Outcome teleport(const Args& a);
  Outcome autopilot(const Args& a);
  Outcome expect(const Args& a);
  Outcome quit(const Args& a);

  Outcome storeCondition(const Args& a);
  Outcome activeCondition(const Args& a);
  Outcome textCondition(const Args& a);
  Outcome logCondition(const Args& a, bool wanted);
  Outcome sceneCondition(const Args& a);
  Outcome timescaleCondition(const Args& a);

  Runtime& runtime_;
  ProgressStore& store_;
  RunnerOptions options_;
  std::map<std::string, Command, std::less<>> commands_;
  std::map<std::string, Condition, std::less<>> conditions_;
  std::size_t logMark_ = 0;
  double wallStart_ = 0.0;
  double realStart_ = 0.0;
  bool quitRequested_ = false;
};

}  // namespace plat::automation
