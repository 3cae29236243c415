/*
 * Keeps a Bullet world matched to the enabled bodies and colliders of a scene. Joining edits a
 * list and raises placementDirty_; the Bullet objects are made later in placePending, which a step
 * and a raycast both run first. A collider becomes either a child shape in its owner's compound or
 * a standalone collision object, and user pointer plus user index lead from a Bullet object back
 * to its owner. After Bullet has stepped, contact manifolds become pairs of serials, and the
 * tracker turns those into notices, delivered last.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_storage.h"

namespace plat {

namespace {

// Bullet's default pools hold 4096 contact manifolds and collision algorithms
// (4 MiB up front); a scene here touches far fewer, and a full pool falls back
// to the heap.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// Member order matters: the world holds pointers to the four parts above it, so it must be
// constructed last and destroyed first.
struct BulletWorldParts {
  btDefaultCollisionConfiguration configuration{smallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

namespace {

RigidBody* asBody(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyHandle ? static_cast<RigidBody*>(object->getUserPointer())
                                               : nullptr;
}

Collider* asCollider(const btCollisionObject* object) {
  return object->getUserIndex() == kColliderHandle
             ? static_cast<Collider*>(object->getUserPointer())
             : nullptr;
}

GameObject* objectOf(const btCollisionObject* object) {
  if (RigidBody* body = asBody(object)) return &body->gameObject();
  if (Collider* collider = asCollider(object)) return &collider->gameObject();
  // Reached by an object put into Bullet through bulletWorld() that carries neither index, so
  // callers must accept null.
  return nullptr;
}

// Call only when objectOf gave a non-null object: with neither handle, the collider pointer here
// would be null.
std::uint64_t serialOf(const btCollisionObject* object) {
  if (RigidBody* body = asBody(object)) return body->serial();
  return asCollider(object)->serial();
}

// Bullet keeps contacts a little apart from touching; a trigger counts only
// shapes that really overlap.
bool overlaps(const btPersistentManifold& manifold) {
  // Negative distance means penetration: points at 0.01 and -0.002 count as overlapping, points at
  // 0.01 and 0 do not.
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
  return false;
}

// The offset turns with the object: at (10, 0, 0), rotated 90 degrees about y, a centre of (1, 0,
// 0) lands at (10, 0, -1).
btTransform standalonePose(const Collider& collider, Vec3 shapeOriginOS) {
  const Transform& t = collider.gameObject().transform();
  const Quat rotation = t.rotation();
  return toBullet(t.position() + rotation * (collider.settings().centerOS + shapeOriginOS),
                  rotation);
}

// Game code is never handed a destroyed object, so a notice naming one
// (destroyed since, or by an earlier notice of the same step) is dropped.
void deliver(const ContactNotice& notice) {
  if (notice.first->isDestroyed() || notice.second->isDestroyed()) return;
  switch (notice.kind) {
    case NoticeKind::triggerEnter:
      notice.first->sendTriggerEnter(*notice.second);
      notice.second->sendTriggerEnter(*notice.first);
      break;
    case NoticeKind::triggerExit:
      notice.first->sendTriggerExit(*notice.second);
      notice.second->sendTriggerExit(*notice.first);
      break;
    case NoticeKind::collisionEnter:
      notice.first->sendCollisionEnter(*notice.second);
      notice.second->sendCollisionEnter(*notice.first);
      break;
  }
}

}  // namespace

// Serials name bodies and colliders in contact pairs; they only grow, so a
// pair never outlives what it names under a recycled address.
std::uint64_t nextPhysicsSerial() {
  // Bodies and colliders draw on one counter, so a serial alone tells them apart. The first value
  // is 1; 0 is not handed out.
  static std::uint64_t next = 0;
  return ++next;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsSettings settings)
    : runtime_(runtime),
      parts_(std::make_unique<BulletWorldParts>()),
      contacts_(std::make_unique<ContactTracker>()) {
  assert(!of(runtime_) && "only one physics world per runtime");
  runtime_.services().provide(*this);
  parts_->world.setGravity(toBullet(settings.gravityWS));
  runtime_.addSystem(*this);
  // Behaviours enabled before this world existed found no world to join, so they are picked up
  // here.
  for (GameObject* object : runtime_.allObjects()) {
    for (const auto& behaviour : object->behaviours()) {
      if (!behaviour->isActiveAndEnabled()) continue;
      if (auto* body = dynamic_cast<RigidBody*>(behaviour.get())) add(*body);
      if (auto* collider = dynamic_cast<Collider*>(behaviour.get())) add(*collider);
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  runtime_.removeSystem(*this);
  // The loops below dereference every entry, so emptied slots must go first. Both loops need
  // parts_ alive, and the cleared world_ turns a later onDisable of a body into a no-op.
  closeVacancies();
  for (Collider* collider : colliders_) {
    releaseStandalone(*collider);
    collider->world_ = nullptr;
    collider->body_ = nullptr;
    collider->placed_ = false;
  }
  for (RigidBody* body : bodies_) {
    body->release(parts_->world);
    body->world_ = nullptr;
  }
  runtime_.services().withdraw(*this);
}

PhysicsWorld* PhysicsWorld::of(const Runtime& runtime) {
  return runtime.services().find<PhysicsWorld>();
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
  return parts_->world;
}

void PhysicsWorld::add(RigidBody& body) {
  if (body.world_) return;
  body.world_ = this;
  body.shapeDirty_ = true;
  body.slot_ = bodies_.size();
  bodies_.push_back(&body);
  placementDirty_ = true;
}

void PhysicsWorld::remove(RigidBody& body) {
  if (body.world_ != this) return;
  body.release(parts_->world);
  contacts_->forget(body.serial());
  // Other entries keep their positions, so their slot_ stays valid until closeVacancies renumbers
  // them.
  bodies_[body.slot_] = nullptr;
  ++vacancies_;
  body.world_ = nullptr;
  // Clearing placed_ sends each orphan through placePending again, where it may become static or
  // join a body further up. A trigger that followed this body also drops its own Bullet object.
  for (Collider* collider : colliders_) {
    if (!collider || collider->body_ != &body) continue;
    releaseStandalone(*collider);
    collider->body_ = nullptr;
    collider->placed_ = false;
  }
  placementDirty_ = true;
}

void PhysicsWorld::add(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  collider.placed_ = false;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
  placementDirty_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
  if (collider.world_ != this) return;
  // A standalone collider, even a trigger under a body, leaves Bullet at once without touching any
  // compound. Otherwise its shape sits in the body's compound and stays there until the next
  // placePending rebuilds that body.
  if (collider.standaloneObject_) {
    releaseStandalone(collider);
  } else if (collider.body_) {
    collider.body_->markForRebuild();
  }
  contacts_->forget(collider.serial());
  colliders_[collider.slot_] = nullptr;
  ++vacancies_;
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  collider.placed_ = false;
  placementDirty_ = true;
}

// The nearest body wins, starting at the collider's own object. One that is not in this world is
// passed over, so a collider below a disabled body joins the next enabled one above.
RigidBody* PhysicsWorld::owningBody(const Collider& collider) const {
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
    if (RigidBody* body = o->getBehaviour<RigidBody>(); body && body->world_ == this) return body;
  return nullptr;
}

// Decides where each new or orphaned collider goes, then rebuilds the bodies
// whose set of shapes changed. Runs only after something was added, removed
// or switched.
void PhysicsWorld::placePending() {
  closeVacancies();
  if (!placementDirty_) return;
  placementDirty_ = false;
  for (Collider* collider : colliders_) {
    RigidBody* owner = owningBody(*collider);
    if (collider->placed_ && owner == collider->body_) continue;
    if (collider->standaloneObject_) releaseStandalone(*collider);
    // The previous body loses a shape, so it needs a rebuild as well as the new owner.
    if (collider->body_) collider->body_->shapeDirty_ = true;
    collider->body_ = owner;
    collider->placed_ = true;
    if (!owner || collider->isTrigger()) {
      placeStandalone(*collider, owner);
    } else if (isMovableShape(collider->shape())) {
      owner->shapeDirty_ = true;
    } else {
      // The collider still counts as placed, so the warning is not repeated on each pass while its
      // owner stays the same.
      Log::warning("a mesh or heightfield cannot move with a rigid body; ignored on " +
                   collider->gameObject().name());
    }
  }
  // Runs after every collider has its owner, since rebuild gathers shapes by body_. A body without
  // colliders is built too: the step loops use its Bullet body without a null test.
  for (RigidBody* body : bodies_)
    if (body->shapeDirty_) rebuild(*body);
}

// A removal leaves its slot empty rather than searching the list, so taking
// down a level of many thousand volumes costs in line with their number.
void PhysicsWorld::closeVacancies() {
  if (vacancies_ == 0) return;
  vacancies_ = 0;
  std::erase(colliders_, nullptr);
  std::erase(bodies_, nullptr);
  // Compaction shifts entries: in [A, null, C], C moves from slot 2 to slot 1, and a stale slot_
  // would make remove clear the wrong entry.
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = i;
}

void PhysicsWorld::rebuild(RigidBody& body) {
  body.release(parts_->world);
  std::vector<Collider*> shapes;
  for (Collider* collider : colliders_)
    if (collider->body_ == &body && !collider->isTrigger() && isMovableShape(collider->shape()))
      shapes.push_back(collider);
  body.build(parts_->world, shapes);
}

void PhysicsWorld::placeStandalone(Collider& collider, RigidBody* follows) {
  auto storage = makeShape(collider.shape());
  // Without a shape the collider stays placed but has no Bullet object, which is why other code
  // tests standaloneObject_ first.
  if (!storage) return;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(storage->shape.get());
  object->setUserPointer(&collider);
  object->setUserIndex(kColliderHandle);
  object->setFriction(collider.settings().friction);
  object->setRestitution(collider.settings().restitution);
  object->setWorldTransform(standalonePose(collider, storage->originOS));
  if (follows)
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (collider.isTrigger()) {
    object->setCollisionFlags(object->getCollisionFlags() |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet pairs two objects only if each one's mask accepts the other's group. Triggers accept
    // bodies alone, so they never pair with statics or with each other.
    parts_->world.addCollisionObject(object.get(), collision_group::kTrigger,
                                     collision_group::kBody);
  } else {
    // All bits except kStatic: -1 ^ 2 = -3, so static colliders are not tested against each other.
    parts_->world.addCollisionObject(object.get(), collision_group::kStatic,
                                     collision_group::kAll ^ collision_group::kStatic);
  }
  collider.poseVersion_ = poseVersion(collider.gameObject());
  collider.standaloneShape_ = std::move(storage);
  collider.standaloneObject_ = std::move(object);
}

void PhysicsWorld::releaseStandalone(Collider& collider) {
  if (!collider.standaloneObject_) return;
  // Bullet holds raw pointers: the object must leave the world before it is freed, and its shape
  // must outlive it.
  parts_->world.removeCollisionObject(collider.standaloneObject_.get());
  collider.standaloneObject_.reset();
  collider.standaloneShape_.reset();
}

void PhysicsWorld::syncStandalone(Collider& collider) {
  collider.standaloneObject_->setWorldTransform(
      standalonePose(collider, collider.standaloneShape_->originOS));
  // Refreshes the broadphase box; without this a raycast made before the next step would search
  // the old bounds.
  parts_->world.updateSingleAabb(collider.standaloneObject_.get());
}

/// One fixed step:
///  1. place what was added or switched since the last step;
///  2. colliders and bodies follow code moves (and triggers their body),
///     then bodies take drag and the forces gathered since the last step;
///  3. Bullet steps once, by exactly `seconds`;
///  4. body poses go back to their transforms;
///  5. touching pairs are compared with the last step's and the notices sent,
///     after Bullet has finished, so game code may change the world freely.
void PhysicsWorld::stepPhysics(double seconds) {
  const auto dt = static_cast<float>(seconds);
  placePending();
  followCodeMoves();
  for (RigidBody* body : bodies_) body->applyDragAndForces(dt);
  // Zero substeps switches off Bullet's own time accumulator, so no remainder carries over between
  // calls.
  parts_->world.stepSimulation(dt, 0, dt);
  for (RigidBody* body : bodies_) body->afterStep();
  collectContacts();
  // The list is returned by value, so a handler that removes a body or collider cannot change the
  // vector being walked.
  for (const ContactNotice& notice : contacts_->takeNotices()) deliver(notice);
}

void PhysicsWorld::followCodeMoves() {
  for (Collider* collider : colliders_) {
    if (!collider->standaloneObject_) continue;
    const auto version = poseVersion(collider->gameObject());
    // A trigger under a body is synced every time, because simulated motion does not change the
    // pose version.
    if (collider->body_ || version != collider->poseVersion_) {
      collider->poseVersion_ = version;
      syncStandalone(*collider);
    }
  }
  for (RigidBody* body : bodies_) body->followCodeMove();
}

void PhysicsWorld::collectContacts() {
  btCollisionDispatcher& dispatcher = parts_->dispatcher;
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    // A manifold can outlive its contact points while the bounding boxes still overlap.
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    Collider* trigger = asCollider(a);
    // Puts the trigger in a and the other object in b, since Bullet may report them in either
    // order.
    if (!trigger || !trigger->isTrigger()) {
      trigger = asCollider(b);
      if (trigger && trigger->isTrigger()) std::swap(a, b);
    }
    if (trigger && trigger->isTrigger()) {
      // A trigger ignores its own body, which it would otherwise keep reporting for as long as
      // they overlap.
      RigidBody* body = asBody(b);
      if (body && body != trigger->body_ && overlaps(*manifold))
        contacts_->addTriggerPair(trigger->serial(), body->serial(), trigger->gameObject(),
                                  body->gameObject());
      continue;
    }
    GameObject* objectA = objectOf(a);
    GameObject* objectB = objectOf(b);
    if (objectA && objectB)
      contacts_->addCollisionPair(serialOf(a), serialOf(b), *objectA, *objectB);
  }
  // Needed even when nothing touches: only this comparison finds the pairs that ended.
  contacts_->endStep();
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 originWS, Vec3 directionWS,
                                                float maxDistanceM) {
  const float length = glm::length(directionWS);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(length > 0.0f) || !(maxDistanceM > 0.0f)) return std::nullopt;
  placePending();
  followCodeMoves();
  const btVector3 from = toBullet(originWS);
  // The direction need not be unit length: (0, 0, 2) with a maximum of 10 is scaled by 5 and ends
  // 10 m away.
  const btVector3 to = toBullet(originWS + directionWS * (maxDistanceM / length));
  // The callback's default group is 1, which a trigger's mask does not include, so rays pass
  // through triggers.
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  parts_->world.rayTest(from, to, result);
  if (!result.hasHit()) return std::nullopt;
  // The hit fraction runs along the whole ray: 0.25 of a 10 m ray is 2.5 m.
  return RaycastHit{toVec3(result.m_hitPointWorld), toVec3(result.m_hitNormalWorld),
                    maxDistanceM * result.m_closestHitFraction, objectOf(result.m_collisionObject)};
}

}  // namespace plat
