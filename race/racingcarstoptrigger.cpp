/*
 * Makes the rigid body of whatever enters kinematic; objects without one are ignored.
 */
#include "race/racingcarstoptrigger.h"

#include "platform/physics/rigid_body.h"

void racingcarstoptrigger::onTriggerEnter(plat::GameObject& other) {
  if (auto* body = other.getBehaviour<plat::RigidBody>()) body->setKinematic(true);
}
