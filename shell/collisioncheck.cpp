/*
 * Writes one info line with the other object's name per collision start.
 */
#include "shell/collisioncheck.h"

#include "platform/core/log.h"

void collisioncheck::onCollisionEnter(plat::GameObject& other) {
  plat::Log::info(other.name());
}
