// Position, rotation and scale of a scene object, relative to its parent.
// World-space reads and writes walk the parent chain.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace plat {

class GameObject;

enum class Space { self, world };

struct WorldPose {
  Vec3 positionWS{0.0f};
  Quat rotationWS = identityRotation();
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat r);
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  Quat rotation() const;
  // Both at once, in one walk of the parent chain.
  WorldPose worldPose() const;
  void setPosition(Vec3 positionWS);
  void setRotation(Quat rotationWS);
  void setPositionAndRotation(Vec3 positionWS, Quat rotationWS);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Turns the object so that its forward axis points at targetWS.
  void lookAt(Vec3 targetWS, Vec3 upWS = kUp);
  void rotate(Vec3 axis, float degrees, Space space = Space::self);
  void translate(Vec3 delta, Space space = Space::self);

  Vec3 transformPoint(Vec3 pointOS) const;
  Vec3 inverseTransformPoint(Vec3 pointWS) const;
  Vec3 transformDirection(Vec3 directionOS) const { return rotation() * directionOS; }

  // Counts moves made by code, so that physics can tell a teleport from its own motion.
  std::uint64_t teleportCount() const { return teleports_; }
  // For the simulation's own motion: moves without counting as a teleport.
  void setPoseFromSimulation(Vec3 positionWS, Quat rotationWS);
  void setLocalPoseFromSimulation(Vec3 position, Quat rotation);

 private:
  WorldPose parentPose() const;
  Quat parentRotation() const;
  void setWorldPose(Vec3 positionWS, Quat rotationWS);

  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  std::uint64_t teleports_ = 0;
};

}  // namespace plat
