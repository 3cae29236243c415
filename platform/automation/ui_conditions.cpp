/*
 * Answers script questions about what the user interface shows. Each condition checks its words
 * first, then finds the object by name, reads one thing from it and compares, so a wrongly written
 * line is reported as misuse even when the object is absent. The conditions only read the scene
 * and keep nothing between calls, which lets `until` repeat them every frame. Those about a number
 * or a flag share numberOn and flagOn, which take a small reader function that returns nullopt
 * when the object has nothing to read.
 */
#include <regex>

#include "platform/automation/conditions.h"
#include "platform/automation/object_lookup.h"
#include "platform/automation/pictures.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace plat::automation {
namespace {

using Args = ScenarioRunner::Args;

Outcome activeCondition(const Runtime& rt, const Args& a) {
  bool wanted = false;
  if (a.size() != 2 || !readFlag(a[1], wanted)) return Outcome::usage("active OBJECT true|false");
  GameObject* o = findNamed(rt, a[0].text);
  // A missing object counts as inactive, so `active Panel false` passes when there is no Panel.
  // With `true` it gives a plain failure rather than "missing", so `not active Panel true` passes
  // as well.
  const bool active = o && o->activeInHierarchy();
  if (active == wanted) return Outcome::pass();
  return Outcome::fail(o ? quoted(a[0].text) + " is " + (active ? "active" : "inactive")
                         : "no object named " + quoted(a[0].text));
}

Outcome textCondition(const Runtime& rt, const Args& a) {
  const char* form = "text OBJECT == \"T\" | text OBJECT matches \"REGEX\"";
  if (a.size() != 3 || !isWord(a[1], {"==", "matches"})) return Outcome::usage(form);
  GameObject* o = findNamed(rt, a[0].text);
  // Only a label on the object itself is read, not one on a child.
  const Text* label = o ? o->getBehaviour<Text>() : nullptr;
  if (!label) return Outcome::missing("no text label on " + quoted(a[0].text));
  bool holds = false;
  if (a[1].text == "==") {
    holds = label->text == a[2].text;
  } else {
    try {
      // Searches anywhere in the text: "Lap 12" matches "1", and a match of the whole text needs ^
      // and $.
      holds = std::regex_search(label->text, std::regex(a[2].text, std::regex::ECMAScript));
    } catch (const std::regex_error& e) {
      // Misuse rather than failure, so `until` stops at once instead of waiting on a pattern that
      // can never match.
      return Outcome::misuse("not a regular expression: " + quoted(a[2].text) + " (" + e.what() +
                             ")");
    }
  }
  return holds ? Outcome::pass() : Outcome::fail("text is " + quoted(label->text));
}

Outcome pressableCondition(const Runtime& rt, const Args& a) {
  bool wanted = false;
  if ((a.size() != 2 && a.size() != 3) || !readFlag(a.back(), wanted))
    return Outcome::usage("pressable OPERATION [NAME] true|false");
  // An empty path stands for any object. A NAME that fits no object simply yields no controls, so
  // `pressable OPERATION NAME false` passes then.
  const bool found = !findPressable(rt, a[0].text, a.size() == 3 ? a[1].text : "").empty();
  if (found == wanted) return Outcome::pass();
  return Outcome::fail(std::string(found ? "an" : "no") +
                       " active, interactable button or toggle is bound to " + a[0].text +
                       (a.size() == 3 ? " on " + quoted(a[1].text) : ""));
}

// A slider's value, an image's fill amount, a toggle's state as 1 or 0.
std::optional<double> valueOf(const GameObject& o) {
  // The order decides for objects that carry several of these: a slider with an image on the same
  // object answers with the slider's value, not the image's fill.
  if (const auto* slider = o.getBehaviour<Slider>()) return slider->value();
  if (const auto* toggle = o.getBehaviour<Toggle>()) return toggle->isOn() ? 1.0 : 0.0;
  if (const auto* image = o.getBehaviour<Image>()) return image->fillAmount();
  return std::nullopt;
}

std::optional<double> alphaOf(const GameObject& o) {
  if (const auto* image = o.getBehaviour<Image>()) return image->color.a;
  return std::nullopt;
}

template <class Read>
Outcome numberOn(const Runtime& rt, const Args& a, const char* name, const char* holder,
                 Read read) {
  double wanted = 0.0;
  // The trial compare(0.0, op, 0.0) only asks whether the operator is known. The test is on the
  // optional, not on the bool inside: "<" gives false for 0 < 0 but is still accepted, while "!="
  // gives nullopt and is refused.
  if (a.size() != 3 || !compare(0.0, a[1].text, 0.0) || a[1].quoted || !readNumber(a[2], wanted))
    return Outcome::usage(std::string(name) + " OBJECT ==|<|> V");
  GameObject* o = findNamed(rt, a[0].text);
  const auto value = o ? read(*o) : std::nullopt;
  if (!value) return Outcome::missing("no " + std::string(holder) + " on " + quoted(a[0].text));
  // Dereferencing needs no further check, because the operator was accepted above. "==" has a
  // tolerance, so 0.5004 equals 0.5 here.
  if (*compare(*value, a[1].text, wanted)) return Outcome::pass();
  return Outcome::fail(std::string(name) + " is " + numberText(*value));
}

Outcome pictureCondition(const Runtime& rt, const Args& a) {
  if (a.size() != 3 || !isWord(a[1], {"=="})) return Outcome::usage("picture OBJECT == \"NAME\"");
  GameObject* o = findNamed(rt, a[0].text);
  const auto shown = o ? pictureOf(*o) : std::nullopt;
  if (!shown) return Outcome::missing("no image or material on " + quoted(a[0].text));
  // The name may stand for several pictures, since fields of that name are gathered from the whole
  // scene; one match is enough.
  for (const PictureKey& wanted : picturesNamed(rt, a[2].text))
    if (shown->same(wanted)) return Outcome::pass();
  return Outcome::fail("picture is " + shown->describe());
}

Outcome samePictureCondition(const Runtime& rt, const Args& a) {
  if (a.size() != 2) return Outcome::usage("same-picture OBJECT OBJECT");
  std::optional<PictureKey> shown[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* o = findNamed(rt, a[i].text);
    shown[i] = o ? pictureOf(*o) : std::nullopt;
    // Returns at the first object without a picture, so both entries are filled when they are
    // compared below.
    if (!shown[i]) return Outcome::missing("no image or material on " + quoted(a[i].text));
  }
  if (shown[0]->same(*shown[1])) return Outcome::pass();
  return Outcome::fail("pictures are " + shown[0]->describe() + " and " + shown[1]->describe());
}

std::optional<bool> interactableOn(const GameObject& o) {
  const auto* control = o.getBehaviour<Selectable>();
  if (!control) return std::nullopt;
  return control->interactable();
}

std::optional<bool> tweeningOn(const GameObject& o) {
  const auto tweens = o.getBehaviours<Tween>();
  if (tweens.empty()) return std::nullopt;
  // One running tween among several is enough. A tween that reports playing on an inactive object
  // or while disabled does not count, and if none runs the answer is false, not "missing".
  for (const Tween* t : tweens)
    if (t->isActiveAndEnabled() && t->isPlaying()) return true;
  return false;
}

}  // namespace

void addUiConditions(ScenarioRunner& runner) {
  // The handlers refer to the runner's Runtime itself, not to this local name, so they stay valid
  // after the function returns for as long as that Runtime lives.
  const Runtime& rt = runner.runtime();
  runner.addCondition("active", [&rt](const Args& a) { return activeCondition(rt, a); });
  runner.addCondition("text", [&rt](const Args& a) { return textCondition(rt, a); });
  runner.addCondition("pressable", [&rt](const Args& a) { return pressableCondition(rt, a); });
  runner.addCondition("value", [&rt](const Args& a) {
    return numberOn(rt, a, "value", "slider, toggle or image", valueOf);
  });
  runner.addCondition("alpha",
                      [&rt](const Args& a) { return numberOn(rt, a, "alpha", "image", alphaOf); });
  runner.addCondition("picture", [&rt](const Args& a) { return pictureCondition(rt, a); });
  runner.addCondition("same-picture", [&rt](const Args& a) { return samePictureCondition(rt, a); });
  runner.addCondition("interactable", [&rt](const Args& a) {
    return flagOn(rt, a, "interactable", "button or toggle", "interactable", interactableOn);
  });
  runner.addCondition("tweening", [&rt](const Args& a) {
    return flagOn(rt, a, "tweening", "tween animation", "tweening", tweeningOn);
  });
}

}  // namespace plat::automation
