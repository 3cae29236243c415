// Rigid bodies: a scene object that physics moves. The body gathers the
// colliders of its object and descendants into one shape, writes its pose
// back to the transform after each fixed step, and follows at once when code
// moves the object (a teleport keeps the velocity).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace plat {

class Collider;
class PhysicsWorld;
struct ShapeStorage;

// Something built on a body's simulation object (the vehicle controller's
// raycast vehicle). The body attaches it each time its simulation object is
// made and detaches it before that object goes away.
class BodyAttachment {
 public:
  virtual ~BodyAttachment() = default;
  virtual void attach(btDiscreteDynamicsWorld& world, btRigidBody& body) = 0;
  virtual void detach(btDiscreteDynamicsWorld& world) = 0;
};

struct RigidBodySettings {
  float massKg = 1.0f;
  // Velocity is divided by (1 + drag × step seconds) at every step.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool kinematic = false;
  bool useGravity = true;
  Vec3 centerOfMassOS{0.0f};
};

class RigidBody : public Behaviour {
 public:
  explicit RigidBody(RigidBodySettings settings = {});
  ~RigidBody() override;

  // Read at every step; values below 0 act as 0.
  float drag = 0.0f;
  float angularDrag = 0.05f;

  float massKg() const { return massKg_; }
  void setMassKg(float massKg);
  // A kinematic body is held where it is and moved only by code.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  Vec3 centerOfMassOS() const { return centerOfMassOS_; }
  void setCenterOfMassOS(Vec3 centerOS);

  // Setting a velocity is ignored while the body is kinematic.
  Vec3 velocity() const;
  void setVelocity(Vec3 velocityWS);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vec3 radiansPerSecondWS);

  // Continuous forces in newtons, gathered until the next step and applied
  // through it (the mass matters), then cleared.
  void addForce(Vec3 forceWS);
  void addRelativeForce(Vec3 forceOS);

  void addAttachment(BodyAttachment& attachment);
  void removeAttachment(BodyAttachment& attachment);
  // The simulation object while the body is in the world, else nullptr.
  btRigidBody* bulletBody() const { return body_.get(); }
  std::uint64_t serial() const { return serial_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  void build(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& colliders);
  void release(btDiscreteDynamicsWorld& world);
  void updateMassProperties();
  void markForRebuild();
  void followCodeMove();
  void applyDragAndForces(float seconds);
  void afterStep();

  float massKg_;
  bool kinematic_;
  bool useGravity_;
  Vec3 centerOfMassOS_;
  Vec3 velocityWS_{0.0f};
  Vec3 angularVelocityWS_{0.0f};
  Vec3 forceWS_{0.0f};
  Vec3 relativeForceOS_{0.0f};
  std::uint64_t serial_;
  std::uint64_t poseVersion_ = 0;
  bool shapeDirty_ = true;
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;  // its place in the world's list
  std::unique_ptr<ShapeStorage> shape_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<BodyAttachment*> attachments_;
};

}  // namespace plat
