/*
 * Enters a collider into its runtime's physics world when it is enabled and takes it out when
 * disabled.
 */
#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/log.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_storage.h"

namespace plat {

Collider::Collider(ColliderShape shape, ColliderSettings settings)
    : shape_(std::move(shape)), settings_(settings), serial_(nextPhysicsSerial()) {}

// Defined here because the unique_ptr members need their complete types for deletion.
Collider::~Collider() = default;

void Collider::onEnable() {
  if (PhysicsWorld* world = PhysicsWorld::of(gameObject().runtime())) {
    world->add(*this);
  } else {
    Log::warning("no physics world: the collider of " + gameObject().name() + " does nothing");
  }
}

void Collider::onDisable() {
  // A collider that has not joined a world has a null world_ and nothing to leave.
  if (world_) world_->remove(*this);
}

}  // namespace plat
