#include "platform/automation/scenario_runner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "platform/automation/autopilot.h"
#include "platform/automation/object_lookup.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_lookup.h"

namespace plat::automation {
namespace {

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool parseNumber(const Word& w, double& out) {
  const char* end = w.text.data() + w.text.size();
  const auto [ptr, ec] = std::from_chars(w.text.data(), end, out);
  return ec == std::errc{} && ptr == end && std::isfinite(out);
}

bool parseInt(const Word& w, int& out) {
  const char* end = w.text.data() + w.text.size();
  const auto [ptr, ec] = std::from_chars(w.text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

Outcome usage(const char* form) {
  return Outcome::fail(std::string("usage: ") + form);
}

std::string quote(const std::string& s) {
  return '"' + s + '"';
}

}  // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime, ProgressStore& store, RunnerOptions options)
    : runtime_(runtime), store_(store), options_(options) {
  commands_ = {
      {"frames", [this](const Args& a) { return frames(a); }},
      {"wait", [this](const Args& a) { return wait(a, false); }},
      {"wait-real", [this](const Args& a) { return wait(a, true); }},
      {"until", [this](const Args& a) { return until(a); }},
      {"press", [this](const Args& a) { return press(a); }},
      {"call", [this](const Args& a) { return call(a); }},
      {"type", [this](const Args& a) { return type(a); }},
      {"set", [this](const Args& a) { return set(a); }},
      {"teleport", [this](const Args& a) { return teleport(a); }},
      {"autopilot", [this](const Args& a) { return autopilot(a); }},
      {"expect", [this](const Args& a) { return expect(a); }},
      {"quit", [this](const Args& a) { return quit(a); }},
  };
  conditions_ = {
      {"store", [this](const Args& a) { return storeCondition(a); }},
      {"active", [this](const Args& a) { return activeCondition(a); }},
      {"text", [this](const Args& a) { return textCondition(a); }},
      {"log", [this](const Args& a) { return logCondition(a, true); }},
      {"no-log", [this](const Args& a) { return logCondition(a, false); }},
      {"scene", [this](const Args& a) { return sceneCondition(a); }},
      {"timescale", [this](const Args& a) { return timescaleCondition(a); }},
  };
}

void ScenarioRunner::addCommand(std::string name, Command command) {
  commands_[std::move(name)] = std::move(command);
}

void ScenarioRunner::addCondition(std::string name, Condition condition) {
  conditions_[std::move(name)] = std::move(condition);
}

ScriptResult ScenarioRunner::run(std::istream& script) {
  wallStart_ = wallSeconds();
  realStart_ = runtime_.time().realTime;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    const auto words = splitWords(line);
    Outcome outcome = words ? runLine(*words) : Outcome::fail("a quote is not closed");
    if (!outcome.ok) return {false, number, line, outcome.found, false};
    if (quitRequested_) return {true, number, line, "", true};
  }
  return {true, number, "", "", false};
}

Outcome ScenarioRunner::runLine(const Args& words) {
  if (words.empty()) return Outcome::pass();
  const auto it = commands_.find(words.front().text);
  if (it == commands_.end()) return Outcome::fail("unknown command " + quote(words.front().text));
  return it->second(Args(words.begin() + 1, words.end()));
}

Outcome ScenarioRunner::evaluate(const Args& condition) {
  if (condition.empty()) return Outcome::fail("no condition given");
  const auto it = conditions_.find(condition.front().text);
  if (it == conditions_.end())
    return Outcome::fail("unknown condition " + quote(condition.front().text));
  return it->second(Args(condition.begin() + 1, condition.end()));
}

void ScenarioRunner::runFrame() {
  runtime_.frame(options_.frameSeconds);
  if (!options_.paceToWallClock) return;
  const double ahead = (runtime_.time().realTime - realStart_) - (wallSeconds() - wallStart_);
  if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
}

Outcome ScenarioRunner::frames(const Args& a) {
  int n = 0;
  if (a.size() != 1 || !parseInt(a[0], n) || n < 0) return usage("frames N");
  for (int i = 0; i < n && !runtime_.quitRequested(); ++i) runFrame();
  return Outcome::pass();
}

Outcome ScenarioRunner::wait(const Args& a, bool real) {
  double seconds = 0.0;
  if (a.size() != 1 || !parseNumber(a[0], seconds) || seconds < 0.0)
    return usage(real ? "wait-real S" : "wait S");
  // The clocks advance in whole frames; the small margin absorbs rounding so a
  // 2 s wait at 1/60 s takes 120 frames, not 121.
  const double margin = 1e-6;
  const auto clock = [this, real] {
    return real ? runtime_.time().realTime : runtime_.time().time;
  };
  const double target = clock() + seconds - margin;
  const double giveUp = runtime_.time().realTime + options_.waitLimitSeconds;
  while (clock() < target) {
    if (runtime_.time().realTime >= giveUp)
      return Outcome::fail("the wait did not end within " +
                           std::to_string(static_cast<int>(options_.waitLimitSeconds)) +
                           " real seconds (time scale " +
                           std::to_string(runtime_.time().timeScale) + ")");
    if (runtime_.quitRequested()) return Outcome::fail("the application quit during the wait");
    runFrame();
  }
  return Outcome::pass();
}

Outcome ScenarioRunner::until(const Args& a) {
  Args condition = a;
  double within = options_.defaultUntilSeconds;
  if (condition.size() >= 2 && !condition[condition.size() - 2].quoted &&
      condition[condition.size() - 2].text == "within") {
    if (!parseNumber(condition.back(), within)) return usage("until CONDITION [within S]");
    condition.resize(condition.size() - 2);
  }
  const double giveUp = runtime_.time().realTime + within;
  Outcome last = evaluate(condition);
  while (!last.ok) {
    if (runtime_.time().realTime >= giveUp || runtime_.quitRequested())
      return Outcome::fail("still not true after " + std::to_string(within) + " s: " + last.found);
    runFrame();
    last = evaluate(condition);
  }
  return Outcome::pass();
}

Outcome ScenarioRunner::press(const Args& a) {
  if (a.empty() || a.size() > 2) return usage("press OPERATION [NAME]");
  const auto buttons = findButtonsBoundTo(runtime_, a[0].text, a.size() == 2 ? a[1].text : "");
  if (buttons.empty())
    return Outcome::fail("no active, interactable button bound to " + a[0].text +
                         (a.size() == 2 ? " on " + quote(a[1].text) : ""));
  buttons.front()->click();
  return Outcome::pass();
}

Outcome ScenarioRunner::call(const Args& a) {
  if (a.empty() || a.size() > 2) return usage("call OPERATION [ARG]");
  std::string error;
  if (!Operations::call(runtime_, a[0].text, a.size() == 2 ? a[1].text : "", error))
    return Outcome::fail(error);
  return Outcome::pass();
}

Outcome ScenarioRunner::type(const Args& a) {
  if (a.size() != 2) return usage("type OBJECT \"TEXT\"");
  GameObject* o = findByPath(runtime_, a[0].text);
  InputField* field = o ? o->getBehaviour<InputField>() : nullptr;
  if (!field) return Outcome::fail("no input field on " + quote(a[0].text));
  field->setText(a[1].text);
  return Outcome::pass();
}

Outcome ScenarioRunner::set(const Args& a) {
  if (a.size() != 3) return usage("set KEY int V | set KEY str \"V\"");
  if (a[1].text == "int") {
    int v = 0;
    if (!parseInt(a[2], v)) return usage("set KEY int V");
    store_.setInt(a[0].text, v);
  } else if (a[1].text == "str") {
    store_.setString(a[0].text, a[2].text);
  } else {
    return usage("set KEY int V | set KEY str \"V\"");
  }
  return Outcome::pass();
}

Outcome ScenarioRunner::teleport(const Args& a) {
  int n = 1;
  if (a.size() < 2 || a.size() > 3 || a[0].text != "player" ||
      (a.size() == 3 && !parseInt(a[2], n)))
    return usage("teleport player CLASS [N]");
  GameObject* player = nullptr;
  for (GameObject* o : runtime_.allObjects())
    if (o->activeInHierarchy() && o->compareTag("Player")) player = player ? player : o;
  if (!player) return Outcome::fail("no active object tagged \"Player\"");
  GameObject* target = findCarrying(runtime_, a[1].text, n);
  if (!target)
    return Outcome::fail("no active object number " + std::to_string(n) + " carrying " + a[1].text);
  player->transform().setPositionAndRotation(target->transform().position(),
                                             target->transform().rotation());
  return Outcome::pass();
}

Outcome ScenarioRunner::autopilot(const Args& a) {
  if (a.size() != 1 || (a[0].text != "on" && a[0].text != "off")) return usage("autopilot on|off");
  Autopilot* pilot = findAutopilot(runtime_);
  const bool on = a[0].text == "on";
  // Nothing driving is already "off"; "on" without a driver would silently test nothing.
  if (!pilot)
    return on ? Outcome::fail("no autopilot in this scene: nothing can drive the player's vehicle")
              : Outcome::pass();
  pilot->setAutopilot(on);
  return Outcome::pass();
}

Outcome ScenarioRunner::expect(const Args& a) {
  return evaluate(a);
}

Outcome ScenarioRunner::quit(const Args& a) {
  if (!a.empty()) return usage("quit");
  runtime_.quit();
  quitRequested_ = true;
  return Outcome::pass();
}

Outcome ScenarioRunner::storeCondition(const Args& a) {
  if (a.size() != 3 || a[1].text != "==") return usage("store KEY == V");
  const std::string& key = a[0].text;
  if (a[2].quoted) {
    const std::string value = store_.getString(key, "");
    if (store_.hasKey(key) && value == a[2].text) return Outcome::pass();
    return Outcome::fail(key + " is " + (store_.hasKey(key) ? quote(value) : "absent") +
                         " as a string");
  }
  int wanted = 0;
  if (!parseInt(a[2], wanted)) return usage("store KEY == V");
  const int value = store_.getInt(key);
  if (value == wanted) return Outcome::pass();
  return Outcome::fail(key + " is " + std::to_string(value));
}

Outcome ScenarioRunner::activeCondition(const Args& a) {
  if (a.size() != 2 || (a[1].text != "true" && a[1].text != "false"))
    return usage("active OBJECT true|false");
  const bool wanted = a[1].text == "true";
  GameObject* o = findByPath(runtime_, a[0].text);
  const bool active = o && o->activeInHierarchy();
  if (active == wanted) return Outcome::pass();
  return Outcome::fail(o ? quote(a[0].text) + " is " + (active ? "active" : "inactive")
                         : "no object named " + quote(a[0].text));
}

Outcome ScenarioRunner::textCondition(const Args& a) {
  if (a.size() != 3 || a[1].text != "==") return usage("text OBJECT == \"T\"");
  GameObject* o = findByPath(runtime_, a[0].text);
  const Text* label = o ? o->getBehaviour<Text>() : nullptr;
  if (!label) return Outcome::fail("no text label on " + quote(a[0].text));
  if (label->text == a[2].text) return Outcome::pass();
  return Outcome::fail("text is " + quote(label->text));
}

Outcome ScenarioRunner::logCondition(const Args& a, bool wanted) {
  if (a.size() != 1) return usage(wanted ? "log \"T\"" : "no-log \"T\"");
  const auto lines = Log::linesSince(logMark_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.find(a[0].text) == std::string::npos) continue;
    if (!wanted) return Outcome::fail("found log line " + quote(lines[i].text));
    logMark_ += i + 1;
    return Outcome::pass();
  }
  return wanted
             ? Outcome::fail("no log line containing " + quote(a[0].text) + " since the last match")
             : Outcome::pass();
}

Outcome ScenarioRunner::sceneCondition(const Args& a) {
  int wanted = 0;
  if (a.size() != 1 || !parseInt(a[0], wanted)) return usage("scene N");
  if (runtime_.activeScene() == wanted) return Outcome::pass();
  return Outcome::fail("scene is " + std::to_string(runtime_.activeScene()));
}

Outcome ScenarioRunner::timescaleCondition(const Args& a) {
  double wanted = 0.0;
  if (a.size() != 1 || !parseNumber(a[0], wanted)) return usage("timescale V");
  if (std::abs(runtime_.time().timeScale - wanted) < 1e-6) return Outcome::pass();
  std::ostringstream found;
  found << "time scale is " << runtime_.time().timeScale;
  return Outcome::fail(found.str());
}

}  // namespace plat::automation
