/*
 * Registers three scenario conditions: the state of a rigid body, the distance between two
 * objects, and whether an object's audio has started. A check answers usage for malformed
 * arguments first, then missing when a name or component is not found, and only then compares, so
 * a mistyped line is reported as such even if the object does not exist. The body and distance
 * checks keep nothing between calls, while the audio check carries a mark from one match to the
 * next.
 */
#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/automation/conditions.h"
#include "platform/automation/object_lookup.h"
#include "platform/physics/rigid_body.h"

namespace plat::automation {
namespace {

using Args = ScenarioRunner::Args;

Outcome bodyCondition(const Runtime& rt, const Args& a) {
  const char* form = "body OBJECT drag|speed ==|<|> V | body OBJECT kinematic true|false";
  if (a.size() < 3) return Outcome::usage(form);
  GameObject* o = findNamed(rt, a[0].text);
  const RigidBody* body = o ? o->getBehaviour<RigidBody>() : nullptr;
  // An unknown object and an object without a body end in this same answer. It is returned only
  // after the argument checks, so usage errors come first.
  const auto noBody = [&] { return Outcome::missing("no rigid body on " + quoted(a[0].text)); };
  if (isWord(a[1], {"kinematic"})) {
    bool wanted = false;
    if (a.size() != 3 || !readFlag(a[2], wanted)) return Outcome::usage(form);
    if (!body) return noBody();
    if (body->isKinematic() == wanted) return Outcome::pass();
    return Outcome::fail(std::string("the body is ") + (wanted ? "not " : "") + "kinematic");
  }
  double wanted = 0.0;
  // Comparing zeros tests only whether the operator is known: what counts is that a result exists,
  // not whether it is true. The dereference of compare below relies on this.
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
  // With both names unknown, the first one is reported.
  if (!first || !second)
    return Outcome::missing("no object named " + quoted(a[first ? 1 : 0].text));
  const double apart = glm::distance(first->transform().position(), second->transform().position());
  if (apart <= metres) return Outcome::pass();
  return Outcome::fail("they are " + numberText(apart) + " m apart");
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
      // Moves to the class-wide latest serial rather than this source's own, so another source on
      // the object that had already started does not match on the next call.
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
  // Shared ownership keeps the mark alive as long as the callback, and copies of the callback see
  // the same mark.
  auto played = std::make_shared<PlayedCondition>();
  runner.addMarkedCondition("played",
                            [&rt, played](const Args& a) { return played->check(rt, a); });
}

}  // namespace plat::automation
