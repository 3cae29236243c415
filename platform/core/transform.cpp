#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace plat {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++teleports_;
}

void Transform::setLocalRotation(Quat r) {
  localRotation_ = glm::normalize(r);
  ++teleports_;
}

// Scale is not applied to children positions: game objects here are not
// scaled as parents, and this keeps world reads cheap.
WorldPose Transform::parentPose() const {
  const GameObject* p = owner_.parent();
  return p ? p->transform().worldPose() : WorldPose{};
}

Quat Transform::parentRotation() const {
  const GameObject* p = owner_.parent();
  return p ? p->transform().rotation() : identityRotation();
}

// Each level's position needs its parent's rotation as well; one walk that
// carries both keeps a read linear in the depth of the chain.
WorldPose Transform::worldPose() const {
  const WorldPose parent = parentPose();
  return {parent.positionWS + parent.rotationWS * localPosition_,
          parent.rotationWS * localRotation_};
}

Vec3 Transform::position() const {
  return worldPose().positionWS;
}

Quat Transform::rotation() const {
  return parentRotation() * localRotation_;
}

void Transform::setWorldPose(Vec3 positionWS, Quat rotationWS) {
  const WorldPose parent = parentPose();
  const Quat parentInverse = glm::inverse(parent.rotationWS);
  localPosition_ = parentInverse * (positionWS - parent.positionWS);
  localRotation_ = glm::normalize(parentInverse * rotationWS);
}

// Either world read stands on the parent alone, so setting one leaves the
// other's local part as it is: one walk up the chain, and no drift.
void Transform::setPosition(Vec3 positionWS) {
  const WorldPose parent = parentPose();
  localPosition_ = glm::inverse(parent.rotationWS) * (positionWS - parent.positionWS);
  ++teleports_;
}

void Transform::setRotation(Quat rotationWS) {
  localRotation_ = glm::normalize(glm::inverse(parentRotation()) * rotationWS);
  ++teleports_;
}

void Transform::setPositionAndRotation(Vec3 positionWS, Quat rotationWS) {
  setWorldPose(positionWS, rotationWS);
  ++teleports_;
}

void Transform::setPoseFromSimulation(Vec3 positionWS, Quat rotationWS) {
  setWorldPose(positionWS, rotationWS);
}

void Transform::setLocalPoseFromSimulation(Vec3 position, Quat rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
}

void Transform::lookAt(Vec3 targetWS, Vec3 upWS) {
  const Vec3 direction = targetWS - position();
  // Closer than 1e-6 there is no usable direction, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  const Vec3 f = glm::normalize(direction);
  Vec3 up = upWS;
  // An up almost parallel to f leaves the roll undefined; looking straight down with up (0,1,0)
  // falls back to kForward.
  if (glm::abs(glm::dot(f, glm::normalize(up))) > 0.9999f)
    up = glm::abs(f.y) < 0.9f ? kUp : kForward;
  setRotation(glm::quatLookAtLH(f, up));
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Right-multiplying turns about the object's own axes, left-multiplying about the world's.
  setRotation(space == Space::self ? rotation() * turn : turn * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::self ? rotation() * delta : delta));
}

Vec3 Transform::transformPoint(Vec3 pointOS) const {
  const WorldPose pose = worldPose();
  return pose.positionWS + pose.rotationWS * (localScale_ * pointOS);
}

Vec3 Transform::inverseTransformPoint(Vec3 pointWS) const {
  const WorldPose pose = worldPose();
  return (glm::inverse(pose.rotationWS) * (pointWS - pose.positionWS)) / localScale_;
}

}  // namespace plat
