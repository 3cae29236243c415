// Colliders: the shapes scene objects collide with. A collider under an
// object with a rigid body (itself or an ancestor) becomes part of that body;
// any other collider is static and follows its object when code moves it. A
// trigger collider never pushes anything: it reports bodies entering and
// leaving it, exactly (by shape, not by bounding box).
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/physics/terrain.h"

class btCollisionObject;
class btCollisionShape;

namespace plat {

class PhysicsWorld;
class RigidBody;
struct ShapeStorage;

struct BoxShape {
  Vec3 halfExtentsM{0.5f};
};
struct SphereShape {
  float radiusM = 0.5f;
};
// Upright along the object's y axis; heightM is the full height including the caps.
struct CapsuleShape {
  float radiusM = 0.5f;
  float heightM = 2.0f;
};
struct ConvexHullShape {
  std::vector<Vec3> pointsOS;
};
// Static only: a mesh under a rigid body is ignored with a warning.
struct TriangleMesh {
  std::vector<Vec3> verticesOS;
  std::vector<std::uint32_t> indices;  // three per triangle
};
struct TriangleMeshShape {
  std::shared_ptr<const TriangleMesh> mesh;
};
// Static only. The grid's first sample lies at the object's origin, columns
// along +x and rows along +z (see HeightGrid).
struct HeightfieldShape {
  std::shared_ptr<const HeightGrid> grid;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, ConvexHullShape,
                                   TriangleMeshShape, HeightfieldShape>;

struct ColliderSettings {
  Vec3 centerOS{0.0f};
  bool isTrigger = false;
  float friction = 0.8f;
  float restitution = 0.0f;
};

class Collider : public Behaviour {
 public:
  explicit Collider(ColliderShape shape, ColliderSettings settings = {});
  ~Collider() override;

  const ColliderShape& shape() const { return shape_; }
  const ColliderSettings& settings() const { return settings_; }
  bool isTrigger() const { return settings_.isTrigger; }
  std::uint64_t serial() const { return serial_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  ColliderShape shape_;
  ColliderSettings settings_;
  std::uint64_t serial_;
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;  // its place in the world's list
  // Where the world placed it: inside a body's compound, or standalone.
  RigidBody* body_ = nullptr;
  bool placed_ = false;
  std::unique_ptr<ShapeStorage> standaloneShape_;
  std::unique_ptr<btCollisionObject> standaloneObject_;
  std::uint64_t poseVersion_ = 0;
};

}  // namespace plat
