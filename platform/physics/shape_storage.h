// Bullet shapes built from collider descriptions, with whatever they point
// into kept alive alongside them (internal).
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/collider.h"

class btCollisionShape;
class btStridingMeshInterface;

namespace plat {

struct ShapeStorage {
  ShapeStorage();
  ~ShapeStorage();

  // Declared before the shape that points into them, so they outlive it.
  std::shared_ptr<const void> source;
  std::unique_ptr<btStridingMeshInterface> meshArrays;
  std::vector<std::unique_ptr<ShapeStorage>> children;
  std::unique_ptr<btCollisionShape> shape;
  // Where Bullet's shape origin sits in the collider's frame (a heightfield
  // is centred on its bounds; our grids start at the object's origin).
  Vec3 originOS{0.0f};
};

// nullptr (after a warning) for a shape that cannot be built.
std::unique_ptr<ShapeStorage> makeShape(const ColliderShape& shape);
// Shapes a moving body may carry (meshes and heightfields are static only).
bool isMovableShape(const ColliderShape& shape);

}  // namespace plat
