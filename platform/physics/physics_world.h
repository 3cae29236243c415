// The physics world: a Bullet dynamics world stepped by the runtime at each
// fixed step of scaled time (none while the time scale is 0). Bodies and
// colliders join it when their behaviours are enabled and leave it when they
// are disabled, deactivated or destroyed. Contacts are collected during the
// step and their notices sent after it, so game code never runs inside Bullet.
//
// Notices, sent to the enabled behaviours of both objects of a pair:
//   trigger enter / leave  once per crossing, exact by shape; the trigger's
//     object hears it naming the body's object, the body's object hears it
//     naming the trigger's object. A body stopping inside stays entered.
//   collision enter        when two non-trigger shapes start touching, naming
//     the body's object (or the static collider's object).
// A body or trigger leaving the world while its object lives on (deactivated,
// or its behaviour disabled) ends each of its overlaps with a leave notice
// after the next step, so every enter is matched by one leave; a behaviour
// that is disabled by then does not hear it. No notice names a destroyed
// object: destroying one side ends its overlaps silently, as it does its
// pending notices.
//
// Create the world after the runtime and destroy it before: it registers
// itself as a frame system and as the runtime's physics service.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/runtime.h"

class btDiscreteDynamicsWorld;

namespace plat {

class Collider;
class RigidBody;
class ContactTracker;
struct BulletWorldParts;

// Collision groups. Triggers see bodies only, so rays and queries in the
// default group (the vehicle's wheel rays among them) pass through triggers.
namespace collision_group {
inline constexpr int kDefault = 1;
inline constexpr int kStatic = 2;
inline constexpr int kTrigger = 1 << 6;
inline constexpr int kBody = 1 << 7;
inline constexpr int kAll = -1;
}  // namespace collision_group

struct PhysicsSettings {
  Vec3 gravityWS{0.0f, -9.81f, 0.0f};
};

struct RaycastHit {
  Vec3 pointWS{0.0f};
  Vec3 normalWS{0.0f};
  float distanceM = 0.0f;
  GameObject* object = nullptr;  // the body's object, or the static collider's
};

class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime, PhysicsSettings settings = {});
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // The runtime's world, or nullptr when none.
  static PhysicsWorld* of(const Runtime& runtime);

  void stepPhysics(double seconds) override;

  // Nearest non-trigger hit along the ray, within maxDistanceM; sees code
  // moves made since the last step.
  std::optional<RaycastHit> raycast(Vec3 originWS, Vec3 directionWS, float maxDistanceM);

  // For benchmarks and components that build on Bullet.
  btDiscreteDynamicsWorld& bulletWorld();

  void add(RigidBody& body);
  void remove(RigidBody& body);
  void add(Collider& collider);
  void remove(Collider& collider);

 private:
  friend class RigidBody;
  void placePending();
  void closeVacancies();
  RigidBody* owningBody(const Collider& collider) const;
  void placeStandalone(Collider& collider, RigidBody* follows);
  void releaseStandalone(Collider& collider);
  void rebuild(RigidBody& body);
  void syncStandalone(Collider& collider);
  void followCodeMoves();
  void collectContacts();

  Runtime& runtime_;
  std::unique_ptr<BulletWorldParts> parts_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  std::size_t vacancies_ = 0;  // emptied slots of the two lists above
  bool placementDirty_ = false;
};

}  // namespace plat
