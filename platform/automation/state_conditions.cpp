/*
 * Provides the conditions on saved values, the active scene, time scale, volume and behaviour
 * fields. Each one checks the form of its words first, then reads the current value and compares
 * it. A wrong form is misuse, while a differing value is a plain failure that names what was
 * found.
 */
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/automation/conditions.h"
#include "platform/core/fields.h"

namespace plat::automation {
namespace {

using Args = ScenarioRunner::Args;

// Absent keys read as the game reads them: "" and 0.
Outcome storeCondition(ProgressStore& store, const Args& a) {
  if (a.size() != 3 || !isWord(a[1], {"=="})) return Outcome::usage("store KEY == V");
  const std::string& key = a[0].text;
  // The suffix lets the message tell a key that was never stored from one that holds the default.
  const char* absent = store.hasKey(key) ? "" : " (absent)";
  // The quotes choose the type: `store lives == 3` reads an int, `store lives == "3"` reads a
  // string.
  if (a[2].quoted) {
    const std::string value = store.getString(key, "");
    if (value == a[2].text) return Outcome::pass();
    return Outcome::fail(key + " is " + quoted(value) + absent);
  }
  int wanted = 0;
  if (!readInt(a[2], wanted)) return Outcome::usage("store KEY == V");
  const int value = store.getInt(key);
  if (value == wanted) return Outcome::pass();
  return Outcome::fail(key + " is " + std::to_string(value) + absent);
}

Outcome sceneCondition(const Runtime& rt, const Args& a) {
  int wanted = 0;
  if (a.size() != 1 || !readInt(a[0], wanted)) return Outcome::usage("scene N");
  if (rt.activeScene() == wanted) return Outcome::pass();
  return Outcome::fail("scene is " + std::to_string(rt.activeScene()));
}

Outcome numberCondition(const char* form, const char* what, double value, const Args& a) {
  double wanted = 0.0;
  if (a.size() != 1 || !readNumber(a[0], wanted)) return Outcome::usage(form);
  // The bound is inclusive, and a value of 0.5004 passes for 0.5 while 0.502 does not.
  if (std::abs(value - wanted) <= kTolerance) return Outcome::pass();
  return Outcome::fail(std::string(what) + " is " + numberText(value));
}

// Compares without converting between types: strings need a quoted word, flags a bare true or
// false, numbers a bare number. A word of the wrong type simply does not match, so `"1"` never
// equals the number 1.
bool sameValue(const Fields::Value& value, const Word& wanted) {
  if (const auto* s = std::get_if<std::string>(&value)) return wanted.quoted && *s == wanted.text;
  if (wanted.quoted) return false;
  if (const auto* b = std::get_if<bool>(&value)) {
    bool w = false;
    return readFlag(wanted, w) && w == *b;
  }
  double w = 0.0;
  return readNumber(wanted, w) && std::abs(std::get<double>(value) - w) <= kTolerance;
}

Outcome fieldCondition(const Runtime& rt, const Args& a) {
  if (a.size() != 3 || !isWord(a[1], {"=="})) return Outcome::usage("field Class.field == V");
  std::string error;
  const auto value = Fields::read(rt, a[0].text, error);
  // A field that cannot be read counts as missing, so `not field` does not pass on it.
  if (!value) return Outcome::missing(error);
  if (sameValue(*value, a[2])) return Outcome::pass();
  return Outcome::fail(a[0].text + " is " + Fields::describe(*value));
}

}  // namespace

// The tolerance applies to "==" alone, so 1.0005 is both "==" 1 and ">" 1.
std::optional<bool> compare(double value, std::string_view op, double wanted) {
  if (op == "==") return std::abs(value - wanted) <= kTolerance;
  if (op == "<") return value < wanted;
  if (op == ">") return value > wanted;
  return std::nullopt;
}

// The lambdas keep references to the store and the runtime rather than to the runner, so both must
// live as long as the conditions can be called.
void addStateConditions(ScenarioRunner& runner) {
  ProgressStore& store = runner.store();
  Runtime& rt = runner.runtime();
  runner.addCondition("store", [&store](const Args& a) { return storeCondition(store, a); });
  runner.addCondition("scene", [&rt](const Args& a) { return sceneCondition(rt, a); });
  runner.addCondition("timescale", [&rt](const Args& a) {
    return numberCondition("timescale V", "time scale", rt.time().timeScale, a);
  });
  runner.addCondition("volume", [](const Args& a) {
    return numberCondition("volume V", "listener volume", AudioListener::volume(), a);
  });
  runner.addCondition("field", [&rt](const Args& a) { return fieldCondition(rt, a); });
}

}  // namespace plat::automation
