/*
 * Turns a collider's shape description into a Bullet shape, bundled with the data that shape goes
 * on reading. makeShape picks the build overload for the kind of shape held; input that fails a
 * check gives a warning and nullptr, which callers must handle by leaving the collider out. Meshes
 * and heightfields are not copied, so their storage also holds a share in the source data.
 */
#include "platform/physics/shape_storage.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"

namespace plat {
namespace {

using Storage = std::unique_ptr<ShapeStorage>;

Storage withShape(std::unique_ptr<btCollisionShape> shape) {
  auto storage = std::make_unique<ShapeStorage>();
  storage->shape = std::move(shape);
  return storage;
}

// Returns an empty storage so that a builder can warn and give up in one statement.
Storage fail(const std::string& why) {
  Log::warning("collider ignored: " + why);
  return nullptr;
}

Storage build(const BoxShape& box) {
  return withShape(std::make_unique<btBoxShape>(toBullet(box.halfExtentsM)));
}

Storage build(const SphereShape& sphere) {
  return withShape(std::make_unique<btSphereShape>(sphere.radiusM));
}

Storage build(const CapsuleShape& capsule) {
  // The height includes both round ends, while Bullet wants only the part between them: height 2
  // and radius 0.5 give 1. A height of 0.8 with that radius would give -0.2, so it is held at 0
  // and the capsule becomes a sphere.
  const float cylinder = std::max(0.0f, capsule.heightM - 2.0f * capsule.radiusM);
  return withShape(std::make_unique<btCapsuleShape>(capsule.radiusM, cylinder));
}

Storage build(const ConvexHullShape& hull) {
  // Fewer than 4 points cannot enclose a volume.
  if (hull.pointsOS.size() < 4) return fail("a convex hull needs at least 4 points");
  auto shape = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounding box, which is then worked out once after the last point
  // instead of after every one.
  for (const Vec3& p : hull.pointsOS) shape->addPoint(toBullet(p), false);
  shape->recalcLocalAabb();
  return withShape(std::move(shape));
}

Storage build(const TriangleMeshShape& meshShape) {
  const TriangleMesh* mesh = meshShape.mesh.get();
  // Seven indices are refused, for example, as 7 % 3 leaves 1 over.
  if (!mesh || mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0)
    return fail("a triangle mesh needs a whole number of triangles");
  const auto vertexCount = mesh->verticesOS.size();
  // Bullet does not check indices itself. Passing this test also proves there is at least one
  // vertex, which taking the address of verticesOS[0] below relies on.
  if (std::any_of(mesh->indices.begin(), mesh->indices.end(),
                  [&](std::uint32_t i) { return i >= vertexCount; }))
    return fail("a triangle mesh index is out of range");
  // Bullet reads the arrays in place and never writes them.
  auto arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(mesh->indices.size() / 3),
      reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())),
      static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(vertexCount),
      const_cast<float*>(&mesh->verticesOS[0].x), static_cast<int>(sizeof(Vec3)));
  auto storage = withShape(std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true));
  // The shape points to these arrays and the arrays point into the mesh, so the storage must hold
  // both for as long as the shape is used.
  storage->meshArrays = std::move(arrays);
  storage->source = meshShape.mesh;
  return storage;
}

Storage build(const HeightfieldShape& field) {
  const HeightGrid* grid = field.grid.get();
  if (!grid || grid->columns < 2 || grid->rows < 2 ||
      grid->heightsM.size() != static_cast<std::size_t>(grid->columns * grid->rows))
    return fail("a heightfield needs at least 2 × 2 samples, rows × columns of them");
  // The size check above guarantees at least four samples, so both iterators can be dereferenced.
  const auto [low, high] = std::minmax_element(grid->heightsM.begin(), grid->heightsM.end());
  auto shape = std::make_unique<btHeightfieldTerrainShape>(
      grid->columns, grid->rows, grid->heightsM.data(), *low, *high, 1, false);
  // Only the horizontal axes are scaled, by the cell size; heights are already in metres.
  shape->setLocalScaling(btVector3(grid->cellSizeM, 1.0f, grid->cellSizeM));
  shape->buildAccelerator();
  auto storage = withShape(std::move(shape));
  // Bullet centres a heightfield on the middle of its extent and of its height range, so this
  // offset puts the grid's corner back at the object's origin. Heights from 2 to 10 give a y
  // offset of 6.
  storage->originOS = {0.5f * grid->widthM(), 0.5f * (*low + *high), 0.5f * grid->lengthM()};
  storage->source = field.grid;
  return storage;
}

}  // namespace

// Defined here, where the Bullet types that the storage deletes are complete.
ShapeStorage::ShapeStorage() = default;
ShapeStorage::~ShapeStorage() = default;

// The overload is chosen at compile time, so a new kind of shape does not compile until it has a
// build function.
std::unique_ptr<ShapeStorage> makeShape(const ColliderShape& shape) {
  return std::visit([](const auto& s) { return build(s); }, shape);
}

// Bullet supports these two kinds only on objects that do not move, so the physics world uses this
// test to keep them out of a body's compound.
bool isMovableShape(const ColliderShape& shape) {
  return !std::holds_alternative<TriangleMeshShape>(shape) &&
         !std::holds_alternative<HeightfieldShape>(shape);
}

}  // namespace plat
