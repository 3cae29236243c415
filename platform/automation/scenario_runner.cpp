/*
 * Plays a script against the live game one line at a time: run splits a line into words, runLine
 * picks the command by the first word, and the command's Outcome either lets the next line start
 * or ends the script. Conditions sit in a second table, which `expect`, `until` and `not` reach
 * through evaluate. The commands here advance the game only through runFrame, so `press`, `set` or
 * `expect` act between two frames, while `wait`, `until`, `tap` and `drag` run frames themselves.
 * The log and link conditions also share journals whose marks carry over from line to line.
 */
#include "platform/automation/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/automation/autopilot.h"
#include "platform/automation/conditions.h"
#include "platform/automation/journal.h"
#include "platform/automation/object_lookup.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_system.h"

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
  // Lets a script name the label instead of the field; the first field in object order whose label
  // sits on `o` is taken.
  for (GameObject* other : runtime.allObjects())
    for (InputField* field : other->getBehaviours<InputField>())
      if (const Text* label = field->textLabel.get(); label && &label->gameObject() == &o)
        return field;
  return nullptr;
}

// Reads the first `count` pairs of words as points in the reference space.
bool readPoints(const std::vector<Word>& a, std::size_t count, std::vector<Vec2>& points) {
  for (std::size_t i = 0; i < count; ++i) {
    double x = 0.0, y = 0.0;
    // Indexes without a bounds check, so the caller must first make sure of 2 * count words. `tap`
    // and `drag` do so by testing a.size() earlier in the same || chain.
    if (!readNumber(a[2 * i], x) || !readNumber(a[2 * i + 1], y)) return false;
    points.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
  return true;
}

}  // namespace

// The handlers capture `this`, so the runner has to stay at one address for as long as they can be
// called; the deleted copy operations keep to that.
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
      {"tap", [this](const Args& a) { return tap(a); }},
      {"drag", [this](const Args& a) { return drag(a); }},
      {"expect", [this](const Args& a) { return evaluate(a); }},
      {"quit", [this](const Args& a) { return quit(a); }},
  };
  addCondition("not", [this](const Args& a) { return notCondition(a); });
  addStateConditions(*this);
  addUiConditions(*this);
  addWorldConditions(*this);
  // The log is read from the start of the run, so lines of the first scene's build count.
  const auto log = std::make_shared<Journal>(logTexts, 0, "log line");
  // Both pairs share one journal and therefore one mark: a line matched by `log` also moves the
  // point from which `logline` searches.
  addJournalConditions(*this, log, "log", "no-log", false);
  addJournalConditions(*this, log, "logline", "no-logline", true);
  const auto links = std::make_shared<Journal>(
      [this](std::size_t from) {
        // `from` must not exceed links_.size(). Links are only ever appended here, so an index
        // once in range stays in range.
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
  // The opener captures `this` and writes to links_, so it has to be removed before the runner is
  // gone.
  App::setLinkOpener(nullptr);
}

// Registering a name a second time replaces the earlier handler, built-in ones included.
void ScenarioRunner::addCommand(std::string name, Command command) {
  commands_[std::move(name)] = std::move(command);
}

void ScenarioRunner::addCondition(std::string name, Condition condition) {
  conditions_[std::move(name)] = {std::move(condition), false};
}

// The mark flag is read by notCondition alone; evaluate treats both kinds alike.
void ScenarioRunner::addMarkedCondition(std::string name, Condition condition) {
  conditions_[std::move(name)] = {std::move(condition), true};
}

ScriptResult ScenarioRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    const auto words = splitWords(line);
    // Checked before each line, not after the one that quit: a script may end with `quit`, and
    // blank or comment lines may follow it. The first line with content after a quit fails, even
    // if its words are valid.
    if (runtime_.quitRequested()) {
      if (words && words->empty()) continue;
      return {false, number, line,
              quitByScript_ ? "the application quit before this line; it was never checked"
                            : "the game quit itself before this line; it was never checked",
              true};
    }
    // An unclosed quote ends the script here, since splitWords then yields no words to run.
    const Outcome outcome = words ? runLine(*words) : Outcome::misuse("a quote is not closed");
    if (!outcome.ok()) return {false, number, line, outcome.found, runtime_.quitRequested()};
  }
  return {true, number, "", "", runtime_.quitRequested()};
}

Outcome ScenarioRunner::runLine(const Args& words) {
  if (words.empty()) return Outcome::pass();
  const auto it = commands_.find(words.front().text);
  if (it == commands_.end())
    return Outcome::misuse("unknown command " + quoted(words.front().text));
  return it->second(Args(words.begin() + 1, words.end()));
}

// Takes the condition without the command word and hands on the rest without the condition's name.
// `expect not active Panel true` thus arrives as `not active Panel true`, and notCondition calls
// evaluate again with `active Panel true`.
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
  // Stops early, yet passes, when the game quits; run then reports the quit at the next line that
  // has content.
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
  // Only a clock held still (a pause, an ad that never closes) ends a wait early.
  double lastReading = clock();
  // Measured on the real clock, because the scaled one may be the very clock that stands still.
  double stillSince = runtime_.time().realTime;
  while (clock() < target) {
    if (runtime_.quitRequested()) return Outcome::fail("the application quit during the wait");
    runFrame();
    // Any progress restarts the count, so a slow clock is not mistaken for a stopped one. At time
    // scale 0.1, `wait 10` takes about 100 real seconds and still passes under the 60 s limit.
    if (clock() > lastReading) {
      lastReading = clock();
      stillSince = runtime_.time().realTime;
    } else if (runtime_.time().realTime - stillSince >= options_.waitLimitSeconds) {
      return Outcome::fail("the wait's clock stood still for " +
                           numberText(options_.waitLimitSeconds) + " real seconds (time scale " +
                           numberText(runtime_.time().timeScale) +
                           (runtime_.timeHeld() ? ", time held, as under a full-screen ad)" : ")"));
    }
  }
  return Outcome::pass();
}

Outcome ScenarioRunner::until(const Args& a) {
  Args condition = a;
  double within = options_.defaultUntilSeconds;
  // `within` counts only as the unquoted second-last word, so a quoted "within" stays part of the
  // condition.
  if (condition.size() >= 2 && isWord(condition[condition.size() - 2], {"within"})) {
    if (!readNumber(condition.back(), within) || within < 0.0)
      return Outcome::usage("until CONDITION [within S]");
    condition.resize(condition.size() - 2);
  }
  // Uses the real clock, so the wait also runs out while the game is paused.
  const double giveUp = runtime_.time().realTime + within;
  // Checked once before any frame runs: a condition that already holds costs no time, and `within
  // 0` makes exactly one check.
  Outcome last = evaluate(condition);
  while (!last.ok()) {
    // A misused line cannot become true by waiting, whereas a missing object may still appear and
    // is waited for.
    if (last.kind == Outcome::Kind::misuse) return last;
    // Tested after the evaluation, so the state left by the last frame is still checked before
    // giving up, even if the game quit in that frame.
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
  // Clicks the first match in object order directly, with no pointer events and no frame. Use
  // `tap` to go through the pointer, and `frames` or `until` to let later effects happen.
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
  // The size test comes before a[2] is read, and n stays 1 when the third word is left out. N
  // below 1 is refused because findCarrying counts from 1.
  if (a.size() < 2 || a.size() > 3 || (a.size() == 3 && (!readInt(a[2], n) || n < 1)))
    return Outcome::usage("teleport OBJECT CLASS [N]");
  GameObject* moved = findNamed(runtime_, a[0].text);
  if (!moved) return Outcome::missing("no object named " + quoted(a[0].text));
  // The target must be active, while the moved object may be inactive, as findNamed falls back to
  // inactive matches.
  GameObject* target = findCarrying(runtime_, a[1].text, n);
  if (!target)
    return Outcome::missing("no active object number " + std::to_string(n) + " carrying " +
                            a[1].text);
  moved->transform().setPositionAndRotation(target->transform().position(),
                                            target->transform().rotation());
  if (auto* body = moved->getBehaviour<RigidBody>()) {
    // Without this the body would carry its old speed and spin on from the new place.
    body->setVelocity({});
    body->setAngularVelocity({});
  }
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

Outcome ScenarioRunner::tap(const Args& a) {
  std::vector<Vec2> at;
  if (a.size() != 2 || !readPoints(a, 1, at)) return Outcome::usage("tap X Y");
  UiSystem* ui = UiSystem::of(runtime_);
  if (!ui) return Outcome::missing("this game takes no pointer input");
  // Script points are in the reference space; the pointer calls take window positions.
  const Vec2 px = ui->mapping().toWindow(at[0]);
  ui->pointerMove(px);
  ui->pointerPress(px);
  // Press and release are kept a frame apart, so the game runs one frame with the pointer down
  // before it goes up again.
  runFrame();
  ui->pointerRelease(px);
  runFrame();
  return Outcome::pass();
}

// Down at the start in one frame, moving on every frame of S real seconds, up at the end.
Outcome ScenarioRunner::drag(const Args& a) {
  std::vector<Vec2> ends;
  double seconds = 0.0;
  if (a.size() != 5 || !readPoints(a, 2, ends) || !readNumber(a[4], seconds) || seconds < 0.0)
    return Outcome::usage("drag X1 Y1 X2 Y2 S");
  UiSystem* ui = UiSystem::of(runtime_);
  if (!ui) return Outcome::missing("this game takes no pointer input");
  // A share of 0 is the start and 1 the end. The mapping is asked anew at each call, so a window
  // change during the drag is followed.
  const auto px = [&](float share) {
    return ui->mapping().toWindow(glm::mix(ends[0], ends[1], share));
  };
  ui->pointerMove(px(0.0f));
  ui->pointerPress(px(0.0f));
  runFrame();
  // At 1/60 s a frame, 0.5 s gives 30 steps. A drag of 0 s still gets one, so the pointer reaches
  // the end before it is released; the press and release frames come on top.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / options_.frameSeconds)));
  for (int i = 1; i <= steps; ++i) {
    ui->pointerMove(px(static_cast<float>(i) / static_cast<float>(steps)));
    runFrame();
  }
  ui->pointerRelease(px(1.0f));
  runFrame();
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
  // Lets run tell a quit asked for by the script from one the game made itself.
  quitByScript_ = true;
  return Outcome::pass();
}

Outcome ScenarioRunner::notCondition(const Args& a) {
  if (a.empty()) return Outcome::usage("not CONDITION");
  const auto it = conditions_.find(a.front().text);
  // Refused before evaluate runs: a marked condition that holds would move its mark even though
  // `not` then reports a failure.
  if (it != conditions_.end() && it->second.marked)
    return Outcome::misuse("not cannot take " + quoted(a.front().text) +
                           ", a condition with a mark; use its no- form");
  const Outcome inner = evaluate(a);
  if (inner.ok()) return Outcome::fail("it holds");
  // Only a plain "does not hold" is turned into a pass. Missing and misuse go through unchanged,
  // so a misspelt object name cannot make `not` succeed where the condition reports it as missing.
  return inner.kind == Outcome::Kind::fails ? Outcome::pass() : inner;
}

}  // namespace plat::automation
