/*
 * Registers conditions with a scenario runner that test named scene objects: body motion,
 * distance, facing, tilt, particles and sound. The handlers written out here check the arguments
 * first, then report an absent object or component as missing, then pass or fail on a measurement.
 * The plain yes-or-no checks instead give a shared helper a function whose optional result is
 * empty when there is nothing to test. Apart from the mark kept for sound starts, no state
 * survives from one check to the next.
 */
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/automation/conditions.h"
#include "platform/automation/object_lookup.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"

namespace plat::automation {
namespace {

using Args = ScenarioRunner::Args;

Outcome bodyCondition(const Runtime& rt, const Args& a) {
  const char* form = "body OBJECT drag|speed ==|<|> V | body OBJECT kinematic true|false";
  if (a.size() < 3) return Outcome::usage(form);
  // The lookup result is held back until the rest of the form is checked, so a malformed condition
  // reports its usage even when the object is absent too.
  GameObject* o = findNamed(rt, a[0].text);
  const RigidBody* body = o ? o->getBehaviour<RigidBody>() : nullptr;
  const auto noBody = [&] { return Outcome::missing("no rigid body on " + quoted(a[0].text)); };
  if (isWord(a[1], {"kinematic"})) {
    bool wanted = false;
    if (a.size() != 3 || !readFlag(a[2], wanted)) return Outcome::usage(form);
    if (!body) return noBody();
    if (body->isKinematic() == wanted) return Outcome::pass();
    return Outcome::fail(std::string("the body is ") + (wanted ? "not " : "") + "kinematic");
  }
  double wanted = 0.0;
  // Comparing 0 with 0 is a probe of the operator: the answer is ignored, and an empty result
  // means the operator is unknown. This is what lets the real comparison below be dereferenced
  // without a test.
  if (a.size() != 4 || !isWord(a[1], {"drag", "speed"}) || !readNumber(a[3], wanted) ||
      !compare(0.0, a[2].text, 0.0))
    return Outcome::usage(form);
  if (!body) return noBody();
  const bool drag = a[1].text == "drag";
  const double value = drag ? body->drag : glm::length(body->velocity());
  if (*compare(value, a[2].text, wanted)) return Outcome::pass();
  return Outcome::fail(a[1].text + " is " + numberText(value) + (drag ? "" : " m/s"));
}

Outcome nearCondition(const Runtime& rt, const Args& a) {
  double metres = 0.0;
  if (a.size() != 3 || !readNumber(a[2], metres)) return Outcome::usage("near OBJECT OBJECT D");
  const GameObject* first = findNamed(rt, a[0].text);
  const GameObject* second = findNamed(rt, a[1].text);
  if (!first || !second)
    return Outcome::missing("no object named " + quoted(a[first ? 1 : 0].text));
  // Measured between the two transform positions, not between surfaces, so large objects that
  // touch can still be metres apart. A distance equal to the limit passes.
  const double apart = glm::distance(first->transform().position(), second->transform().position());
  if (apart <= metres) return Outcome::pass();
  return Outcome::fail("they are " + numberText(apart) + " m apart");
}

// Degrees from +Z toward +X (the object's right when it faces +Z), 0 to 360.
double headingDeg(const GameObject& o) {
  const Vec3 f = o.transform().forward();
  // With x first and z second the angle starts at +Z: forward (1, 0, 0) gives 90, and (-1, 0, 0)
  // gives -90, returned as 270. The y part is ignored, so pitch alone does not change the heading.
  const double deg = glm::degrees(std::atan2(static_cast<double>(f.x), static_cast<double>(f.z)));
  return deg < 0.0 ? deg + 360.0 : deg;
}

Outcome headingCondition(const Runtime& rt, const Args& a) {
  const char* form = "heading OBJECT == DEG within D";
  double wanted = 0.0, within = 0.0;
  if (a.size() != 5 || !isWord(a[1], {"=="}) || !readNumber(a[2], wanted) ||
      !isWord(a[3], {"within"}) || !readNumber(a[4], within) || within < 0.0)
    return Outcome::usage(form);
  const GameObject* o = findNamed(rt, a[0].text);
  if (!o) return Outcome::missing("no object named " + quoted(a[0].text));
  const double heading = headingDeg(*o);
  // The remainder lies between -180 and 180, so the difference goes the short way round north:
  // heading 359 against 2 gives 357, then -3, hence 3 degrees off. It also lets a script write -90
  // for 270.
  const double off = std::abs(std::remainder(heading - wanted, 360.0));
  if (off <= within) return Outcome::pass();
  return Outcome::fail("heading is " + numberText(std::round(heading * 10.0) / 10.0) + " degrees");
}

// For unit vectors the dot product is the cosine of the tilt, so this accepts up to 30 degrees: a
// tilt of 20 gives about 0.94 and passes, 40 gives about 0.77 and fails.
std::optional<bool> uprightOn(const GameObject& o) {
  const double cos30 = 0.8660254;
  return glm::dot(o.transform().up(), kUp) >= cos30;
}

// Whether `holds` is true of any behaviour T on the object or its descendants;
// nullopt when there is none.
template <class T>
std::optional<bool> anyInTree(const GameObject& o, const std::function<bool(const T&)>& holds) {
  std::optional<bool> found;
  // The first T found turns the empty result into true or false. Once it is true, `holds` is not
  // called again at this level.
  for (const T* t : o.getBehaviours<T>()) found = found.value_or(false) || holds(*t);
  for (const auto& child : o.children())
    if (const auto below = anyInTree(*child, holds)) found = found.value_or(false) || *below;
  return found;
}

std::optional<bool> emittingOn(const GameObject& o) {
  return anyInTree<ParticleSystem>(
      o, [](const ParticleSystem& p) { return p.isActiveAndEnabled() && p.isPlaying(); });
}

// Audible: playing on an active object, its volume as mixed (0 while the sound is held) above 0.
std::optional<bool> playingOn(const GameObject& o) {
  return anyInTree<AudioSource>(o, [](const AudioSource& s) {
    return s.isActiveAndEnabled() && s.isPlaying() && s.effectiveVolume() > 0.0f;
  });
}

// Marked: a start counts once, so a script can wait for the next one.
class PlayedCondition {
 public:
  Outcome check(const Runtime& rt, const Args& a) {
    if (a.size() != 1) return Outcome::usage("played OBJECT");
    GameObject* o = findNamed(rt, a[0].text);
    if (!o) return Outcome::missing("no object named " + quoted(a[0].text));
    const auto sources = o->getBehaviours<AudioSource>();
    if (sources.empty()) return Outcome::missing("no audio source on " + quoted(a[0].text));
    for (const AudioSource* s : sources) {
      if (s->startSerial() <= mark_) continue;
      // The mark moves to the latest start of all sources, not to that of `s`, so starts on other
      // objects up to now are used up as well. A failed check leaves the mark alone.
      mark_ = AudioSource::latestStartSerial();
      return Outcome::pass();
    }
    return Outcome::fail("no audio source on " + quoted(a[0].text) +
                         " started since the last match");
  }

 private:
  std::uint64_t mark_ = 0;
};

}  // namespace

void addWorldConditions(ScenarioRunner& runner) {
  const Runtime& rt = runner.runtime();
  runner.addCondition("body", [&rt](const Args& a) { return bodyCondition(rt, a); });
  runner.addCondition("near", [&rt](const Args& a) { return nearCondition(rt, a); });
  runner.addCondition("heading", [&rt](const Args& a) { return headingCondition(rt, a); });
  runner.addCondition("upright", [&rt](const Args& a) {
    return flagOn(rt, a, "upright", "object", "upright", uprightOn);
  });
  runner.addCondition("emitting", [&rt](const Args& a) {
    return flagOn(rt, a, "emitting", "particle effect", "emitting", emittingOn);
  });
  runner.addCondition("playing", [&rt](const Args& a) {
    return flagOn(rt, a, "playing", "audio source", "playing", playingOn);
  });
  // Shared ownership keeps one mark however often the callback is copied, so objects named in
  // different "played" checks share it.
  auto played = std::make_shared<PlayedCondition>();
  runner.addMarkedCondition("played",
                            [&rt, played](const Args& a) { return played->check(rt, a); });
}

}  // namespace plat::automation
