/*
 * Turns the entering player's body kinematic, so forces no longer move it, and logs its name.
 */
#include "offroad/cardrag.h"

#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"

void cardrag::onTriggerEnter(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  if (auto* body = other.getBehaviour<plat::RigidBody>()) body->setKinematic(true);
  plat::Log::info(other.name());
}
