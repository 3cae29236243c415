#include "platform/automation/scenario_runner.h"

#include "platform/automation/autopilot.h"
#include "platform/automation/conditions.h"
#include "platform/automation/journal.h"
#include "platform/automation/object_lookup.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/ui/input_field.h"

namespace plat::automation {
namespace {

std::vector<std::string> logTexts(std::size_t from) {
  std::vector<std::string> texts;
  for (auto& line : Log::linesSince(from)) texts.push_back(std::move(line.text));
  return texts;
}

// The field on `o`, or the one whose text `o` shows.
InputField* inputFieldFor(const Runtime& runtime, GameObject& o) {
  if (auto* field = o.getBehaviour<InputField>()) return field;
  for (GameObject* other : runtime.allObjects())
    for (InputField* field : other->getBehaviours<InputField>())
      if (const Text* label = field->textLabel.get(); label && &label->gameObject() == &o)
        return field;
  return nullptr;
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
      {"load-delay", [this](const Args& a) { return loadDelay(a); }},
      {"expect", [this](const Args& a) { return evaluate(a); }},
      {"quit", [this](const Args& a) { return quit(a); }},
  };
  addCondition("not", [this](const Args& a) { return notCondition(a); });
  addStateConditions(*this);
  addUiConditions(*this);
  addWorldConditions(*this);
  // The log is read from the start of the run, so lines of the first scene's build count.
  const auto log = std::make_shared<Journal>(logTexts, 0, "log line");
  addJournalConditions(*this, log, "log", "no-log", false);
  addJournalConditions(*this, log, "logline", "no-logline", true);
  const auto links = std::make_shared<Journal>(
      [this](std::size_t from) {
        return std::vector<std::string>(links_.begin() + static_cast<long>(from), links_.end());
      },
      0, "link");
  addJournalConditions(*this, links, "link", "no-link", false);
  // Logged as the headless game logs the links it cannot open.
  App::setLinkOpener([this](const std::string& url) {
    Log::info("link opened: " + url);
    links_.push_back(url);
    return true;
  });
}

ScenarioRunner::~ScenarioRunner() {
  App::setLinkOpener(nullptr);
}

void ScenarioRunner::addCommand(std::string name, Command command) {
  commands_[std::move(name)] = std::move(command);
}

void ScenarioRunner::addCondition(std::string name, Condition condition) {
  conditions_[std::move(name)] = {std::move(condition), false};
}

void ScenarioRunner::addMarkedCondition(std::string name, Condition condition) {
  conditions_[std::move(name)] = {std::move(condition), true};
}

ScriptResult ScenarioRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    const auto words = splitWords(line);
    if (quitRequested_) {
      if (words && words->empty()) continue;
      return {false, number, line, "the application quit before this line; it was never checked",
              true};
    }
    const Outcome outcome = words ? runLine(*words) : Outcome::misuse("a quote is not closed");
    if (!outcome.ok()) return {false, number, line, outcome.found, quitRequested_};
  }
  return {true, number, "", "", quitRequested_};
}

Outcome ScenarioRunner::runLine(const Args& words) {
  if (words.empty()) return Outcome::pass();
  const auto it = commands_.find(words.front().text);
  if (it == commands_.end())
    return Outcome::misuse("unknown command " + quoted(words.front().text));
  return it->second(Args(words.begin() + 1, words.end()));
}

Outcome ScenarioRunner::evaluate(const Args& condition) {
  if (condition.empty()) return Outcome::misuse("no condition given");
  const auto it = conditions_.find(condition.front().text);
  if (it == conditions_.end())
    return Outcome::misuse("unknown condition " + quoted(condition.front().text));
  return it->second.condition(Args(condition.begin() + 1, condition.end()));
}

void ScenarioRunner::runFrame() {
  runtime_.frame(options_.frameSeconds);
}

Outcome ScenarioRunner::frames(const Args& a) {
  int n = 0;
  if (a.size() != 1 || !readInt(a[0], n) || n < 0) return Outcome::usage("frames N");
  for (int i = 0; i < n && !runtime_.quitRequested(); ++i) runFrame();
  return Outcome::pass();
}

Outcome ScenarioRunner::wait(const Args& a, bool real) {
  double seconds = 0.0;
  if (a.size() != 1 || !readNumber(a[0], seconds) || seconds < 0.0)
    return Outcome::usage(real ? "wait-real S" : "wait S");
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
      return Outcome::fail("the wait did not end within " + numberText(options_.waitLimitSeconds) +
                           " real seconds (time scale " + numberText(runtime_.time().timeScale) +
                           (runtime_.timeHeld() ? ", time held, as under a full-screen ad)" : ")"));
    if (runtime_.quitRequested()) return Outcome::fail("the application quit during the wait");
    runFrame();
  }
  return Outcome::pass();
}

Outcome ScenarioRunner::until(const Args& a) {
  Args condition = a;
  double within = options_.defaultUntilSeconds;
  if (condition.size() >= 2 && isWord(condition[condition.size() - 2], {"within"})) {
    if (!readNumber(condition.back(), within) || within < 0.0)
      return Outcome::usage("until CONDITION [within S]");
    condition.resize(condition.size() - 2);
  }
  const double giveUp = runtime_.time().realTime + within;
  Outcome last = evaluate(condition);
  while (!last.ok()) {
    if (last.kind == Outcome::Kind::misuse) return last;
    if (runtime_.time().realTime >= giveUp || runtime_.quitRequested())
      return Outcome::fail("still not true after " + numberText(within) + " s: " + last.found);
    runFrame();
    last = evaluate(condition);
  }
  return Outcome::pass();
}

Outcome ScenarioRunner::press(const Args& a) {
  if (a.empty() || a.size() > 2) return Outcome::usage("press OPERATION [NAME]");
  const auto controls = findPressable(runtime_, a[0].text, a.size() == 2 ? a[1].text : "");
  if (controls.empty())
    return Outcome::missing("no active, interactable button or toggle bound to " + a[0].text +
                            (a.size() == 2 ? " on " + quoted(a[1].text) : ""));
  controls.front()->click();
  return Outcome::pass();
}

Outcome ScenarioRunner::call(const Args& a) {
  if (a.empty()) return Outcome::usage("call OPERATION [ARG ...]");
  std::vector<std::string> args;
  for (auto it = a.begin() + 1; it != a.end(); ++it) args.push_back(it->text);
  std::string error;
  if (!Operations::callWith(runtime_, a[0].text, args, error)) return Outcome::fail(error);
  return Outcome::pass();
}

Outcome ScenarioRunner::type(const Args& a) {
  if (a.size() != 2) return Outcome::usage("type OBJECT \"TEXT\"");
  GameObject* o = findNamed(runtime_, a[0].text);
  InputField* field = o ? inputFieldFor(runtime_, *o) : nullptr;
  if (!field) return Outcome::missing("no input field on " + quoted(a[0].text));
  field->setText(a[1].text);
  return Outcome::pass();
}

Outcome ScenarioRunner::set(const Args& a) {
  const char* form = "set KEY int V | set KEY str \"V\"";
  if (a.size() != 3) return Outcome::usage(form);
  if (isWord(a[1], {"int"})) {
    int v = 0;
    if (!readInt(a[2], v)) return Outcome::usage("set KEY int V");
    store_.setInt(a[0].text, v);
  } else if (isWord(a[1], {"str"})) {
    store_.setString(a[0].text, a[2].text);
  } else {
    return Outcome::usage(form);
  }
  return Outcome::pass();
}

Outcome ScenarioRunner::teleport(const Args& a) {
  int n = 1;
  if (a.size() < 2 || a.size() > 3 || !isWord(a[0], {"player"}) ||
      (a.size() == 3 && (!readInt(a[2], n) || n < 1)))
    return Outcome::usage("teleport player CLASS [N]");
  GameObject* player = findPlayer(runtime_);
  if (!player) return Outcome::missing("no active object tagged \"Player\"");
  GameObject* target = findCarrying(runtime_, a[1].text, n);
  if (!target)
    return Outcome::missing("no active object number " + std::to_string(n) + " carrying " +
                            a[1].text);
  player->transform().setPositionAndRotation(target->transform().position(),
                                             target->transform().rotation());
  return Outcome::pass();
}

Outcome ScenarioRunner::autopilot(const Args& a) {
  if (a.size() != 1 || !isWord(a[0], {"on", "off"})) return Outcome::usage("autopilot on|off");
  Autopilot* pilot = findAutopilot(runtime_);
  const bool on = a[0].text == "on";
  // Nothing driving is already "off"; "on" without a driver would silently test nothing.
  if (!pilot)
    return on ? Outcome::missing(
                    "no autopilot in this scene: nothing can drive the player's vehicle")
              : Outcome::pass();
  pilot->setAutopilot(on);
  return Outcome::pass();
}

Outcome ScenarioRunner::loadDelay(const Args& a) {
  double seconds = 0.0;
  if (a.size() != 1 || !readNumber(a[0], seconds) || seconds < 0.0)
    return Outcome::usage("load-delay S");
  runtime_.setMinimumLoadSeconds(seconds);
  return Outcome::pass();
}

Outcome ScenarioRunner::quit(const Args& a) {
  if (!a.empty()) return Outcome::usage("quit");
  runtime_.quit();
  quitRequested_ = true;
  return Outcome::pass();
}

Outcome ScenarioRunner::notCondition(const Args& a) {
  if (a.empty()) return Outcome::usage("not CONDITION");
  const auto it = conditions_.find(a.front().text);
  if (it != conditions_.end() && it->second.marked)
    return Outcome::misuse("not cannot take " + quoted(a.front().text) +
                           ", a condition with a mark; use its no- form");
  const Outcome inner = evaluate(a);
  if (inner.ok()) return Outcome::fail("it holds");
  return inner.kind == Outcome::Kind::fails ? Outcome::pass() : inner;
}

}  // namespace plat::automation
