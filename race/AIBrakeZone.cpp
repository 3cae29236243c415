/*
 * Raises the drag of a rigid body tagged "AI Cars" on entry and lowers it on exit, both through
 * one helper.
 */
#include "race/AIBrakeZone.h"

#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"

namespace {

constexpr float kBrakingDrag = 0.65f;
constexpr float kRollingDrag = 0.01f;

// True means the tag matched, even when there was no rigid body to change.
bool setOpponentDrag(plat::GameObject& other, float drag) {
  if (!other.compareTag("AI Cars")) return false;
  if (auto* body = other.getBehaviour<plat::RigidBody>()) body->drag = drag;
  return true;
}

}  // namespace

void AIBrakeZone::onTriggerEnter(plat::GameObject& other) {
  if (setOpponentDrag(other, kBrakingDrag)) plat::Log::info("enter");
}

void AIBrakeZone::onTriggerExit(plat::GameObject& other) {
  if (setOpponentDrag(other, kRollingDrag)) plat::Log::info("exit");
}
