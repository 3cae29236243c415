/*
 * Runs one scene object as a Bullet body that is made and thrown away as its shapes change, while
 * mass, velocities and attachments persist here. The world calls build once the colliders are
 * known, then followCodeMove, applyDragAndForces and afterStep around each Bullet step, and
 * release before a rebuild or on leaving. Bullet places a body by its centre of mass and the
 * transform by the object's origin, so poses crossing between them are shifted by the rotated
 * centerOfMassOS_.
 */
#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_storage.h"

namespace plat {
namespace {

// Bullet treats mass 0 as immovable, so a mass of 0 or less is raised to this floor to keep a
// non-kinematic body moving.
constexpr float kMinimumMassKg = 1e-4f;

// Placement of a collider's shape in the body's frame, whose origin is the
// centre of mass.
btTransform childTransform(const Transform& body, const Collider& collider, Vec3 shapeOriginOS,
                           Vec3 centerOfMassOS) {
  const Transform& own = collider.gameObject().transform();
  const Quat inverseBody = glm::inverse(body.rotation());
  const Quat rotation = inverseBody * own.rotation();
  // With an unrotated body at (10, 0, 0), a collider at (12, 0, 0) and a centre of mass of (0,
  // -0.5, 0), the child lands at (2, 0.5, 0).
  const Vec3 position = inverseBody * (own.position() - body.position()) +
                        rotation * (collider.settings().centerOS + shapeOriginOS);
  return toBullet(position - centerOfMassOS, rotation);
}

}  // namespace

RigidBody::RigidBody(RigidBodySettings settings)
    : drag(settings.drag),
      angularDrag(settings.angularDrag),
      massKg_(std::max(settings.massKg, kMinimumMassKg)),
      kinematic_(settings.kinematic),
      useGravity_(settings.useGravity),
      centerOfMassOS_(settings.centerOfMassOS),
      serial_(nextPhysicsSerial()) {}

RigidBody::~RigidBody() = default;

void RigidBody::onEnable() {
  if (PhysicsWorld* world = PhysicsWorld::of(gameObject().runtime())) {
    world->add(*this);
  } else {
    // Not final: a world created later adds bodies that are already enabled.
    Log::warning("no physics world: the rigid body of " + gameObject().name() + " does nothing");
  }
}

void RigidBody::onDisable() {
  if (world_) world_->remove(*this);
}

void RigidBody::setMassKg(float massKg) {
  massKg_ = std::max(massKg, kMinimumMassKg);
  if (body_) updateMassProperties();
}

// Bullet sorts bodies into static and moving ones when they are added, so a
// switch rebuilds the body at the next step rather than flipping its flags.
void RigidBody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Both copies must be cleared: release reads Bullet's velocities back into these fields, so
  // zeroing the fields alone would be undone by the rebuild.
  velocityWS_ = angularVelocityWS_ = Vec3{0.0f};
  if (body_) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  markForRebuild();
}

void RigidBody::setCenterOfMassOS(Vec3 centerOS) {
  centerOfMassOS_ = centerOS;
  markForRebuild();
}

void RigidBody::markForRebuild() {
  // shapeDirty_ picks this body for rebuilding; the world's flag makes placePending look for it at
  // all.
  shapeDirty_ = true;
  if (world_) world_->placementDirty_ = true;
}

Vec3 RigidBody::velocity() const {
  return body_ ? toVec3(body_->getLinearVelocity()) : velocityWS_;
}

void RigidBody::setVelocity(Vec3 velocityWS) {
  if (kinematic_) return;
  // Kept even without a Bullet body, so a velocity set before the first step is applied by build.
  velocityWS_ = velocityWS;
  if (body_) body_->setLinearVelocity(toBullet(velocityWS));
}

Vec3 RigidBody::angularVelocity() const {
  return body_ ? toVec3(body_->getAngularVelocity()) : angularVelocityWS_;
}

void RigidBody::setAngularVelocity(Vec3 radiansPerSecondWS) {
  if (kinematic_) return;
  angularVelocityWS_ = radiansPerSecondWS;
  if (body_) body_->setAngularVelocity(toBullet(radiansPerSecondWS));
}

void RigidBody::addForce(Vec3 forceWS) {
  forceWS_ += forceWS;
}

void RigidBody::addRelativeForce(Vec3 forceOS) {
  relativeForceOS_ += forceOS;
}

void RigidBody::addAttachment(BodyAttachment& attachment) {
  if (std::find(attachments_.begin(), attachments_.end(), &attachment) != attachments_.end())
    return;
  attachments_.push_back(&attachment);
  // A Bullet body exists only while world_ is set. Without one, the attachment waits for build.
  if (body_) attachment.attach(world_->bulletWorld(), *body_);
}

void RigidBody::removeAttachment(BodyAttachment& attachment) {
  const auto it = std::find(attachments_.begin(), attachments_.end(), &attachment);
  if (it == attachments_.end()) return;
  if (body_) attachment.detach(world_->bulletWorld());
  attachments_.erase(it);
}

void RigidBody::updateMassProperties() {
  btVector3 inertia(0, 0, 0);
  const float mass = kinematic_ ? 0.0f : massKg_;
  if (mass > 0.0f) body_->getCollisionShape()->calculateLocalInertia(mass, inertia);
  body_->setMassProps(mass, inertia);
  // setMassProps changes the local inertia; the world-space tensor used by the solver has to be
  // derived from it again.
  body_->updateInertiaTensor();
}

void RigidBody::build(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& colliders) {
  const Transform& pose = transform();
  auto compound = std::make_unique<btCompoundShape>();
  shape_ = std::make_unique<ShapeStorage>();
  float friction = 0.0f;
  float restitution = 0.0f;
  for (Collider* collider : colliders) {
    auto child = makeShape(collider->shape());
    if (!child) continue;
    compound->addChildShape(childTransform(pose, *collider, child->originOS, centerOfMassOS_),
                            child->shape.get());
    // A Bullet body has a single friction and restitution, so the highest among its colliders
    // wins: 0.2 and 0.8 give 0.8.
    friction = std::max(friction, collider->settings().friction);
    restitution = std::max(restitution, collider->settings().restitution);
    // The compound keeps raw pointers to its children, so shape_ must own them for as long as it
    // lives.
    shape_->children.push_back(std::move(child));
  }
  shape_->shape = std::move(compound);

  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_->shape.get());
  info.m_friction = friction;
  info.m_restitution = restitution;
  // Bullet's damping stays off because applyDragAndForces does the slowing.
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.0f;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setWorldTransform(
      toBullet(pose.position() + pose.rotation() * centerOfMassOS_, pose.rotation()));
  // Bullet derives a kinematic body's velocity from the change since this transform; left at its
  // default, a new body would seem to have leapt from there.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  body_->setUserPointer(this);
  body_->setUserIndex(kBodyHandle);
  if (kinematic_)
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (!useGravity_) body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Must precede addRigidBody, which uses the mass to sort the body and to set its gravity.
  updateMassProperties();
  world.addRigidBody(body_.get(), collision_group::kBody, collision_group::kAll);
  // Setting a velocity or applying a central force does not wake a Bullet body, so one that fell
  // asleep would not respond.
  body_->forceActivationState(DISABLE_DEACTIVATION);
  if (!useGravity_) body_->setGravity(btVector3(0, 0, 0));
  body_->setLinearVelocity(toBullet(velocityWS_));
  body_->setAngularVelocity(toBullet(angularVelocityWS_));
  poseVersion_ = poseVersion(gameObject());
  shapeDirty_ = false;
  for (BodyAttachment* attachment : attachments_) attachment->attach(world, *body_);
}

void RigidBody::release(btDiscreteDynamicsWorld& world) {
  if (!body_) return;
  // Attachments go while the body is still in the world, and the velocities are saved before it is
  // destroyed.
  for (BodyAttachment* attachment : attachments_) attachment->detach(world);
  velocityWS_ = toVec3(body_->getLinearVelocity());
  angularVelocityWS_ = toVec3(body_->getAngularVelocity());
  world.removeRigidBody(body_.get());
  body_.reset();
  shape_.reset();
  shapeDirty_ = true;
}

// A code move places the body at once and keeps its velocity.
void RigidBody::followCodeMove() {
  const auto version = poseVersion(gameObject());
  if (version == poseVersion_) return;
  poseVersion_ = version;
  const Transform& pose = transform();
  body_->setWorldTransform(
      toBullet(pose.position() + pose.rotation() * centerOfMassOS_, pose.rotation()));
  // A kinematic body keeps the old transform here, so Bullet sees the move as motion: 0.1 m in a
  // 0.02 s step acts as 5 m/s on what it touches.
  if (!kinematic_) body_->setInterpolationWorldTransform(body_->getWorldTransform());
  world_->bulletWorld().updateSingleAabb(body_.get());
}

// The object's rotation is read only for a force to turn, and a velocity is
// touched only by a drag that slows it.
void RigidBody::applyDragAndForces(float seconds) {
  Vec3 force = forceWS_;
  if (relativeForceOS_ != Vec3{0.0f}) force += transform().rotation() * relativeForceOS_;
  // Cleared for kinematic bodies too, so forces do not pile up and burst out after a switch back.
  forceWS_ = relativeForceOS_ = Vec3{0.0f};
  if (kinematic_) return;
  // Dividing can slow a body but never reverse it: with drag 2 and a 0.02 s step, 10 m/s becomes
  // 10 / 1.04, about 9.6.
  if (drag > 0.0f) body_->setLinearVelocity(body_->getLinearVelocity() / (1.0f + drag * seconds));
  if (angularDrag > 0.0f)
    body_->setAngularVelocity(body_->getAngularVelocity() / (1.0f + angularDrag * seconds));
  if (force != Vec3{0.0f}) body_->applyCentralForce(toBullet(force));
}

// A sleeping body has not moved, so its object keeps the pose it has.
void RigidBody::afterStep() {
  if (kinematic_ || !body_->isActive()) return;
  const btTransform& t = body_->getWorldTransform();
  const Quat rotation = toQuat(t.getRotation());
  // Undoes the shift made in build: upright, with a centre of mass at y = -0.5, a Bullet origin at
  // y = 1 puts the object at y = 1.5.
  transform().setPoseFromSimulation(toVec3(t.getOrigin()) - rotation * centerOfMassOS_, rotation);
}

}  // namespace plat
