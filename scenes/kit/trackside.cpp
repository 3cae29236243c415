/*
 * Finds the bends of a level's road and dresses them with kerbs and guards. Both walk the path by
 * distance along it, over the same list of bends, and ask the path for points to the side. Kerbs
 * become one mesh for the whole road. Guards become one object each for the collider, while their
 * drawing is gathered in a batch and added once all of them are placed.
 */
#include "scenes/kit/trackside.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

using namespace plat;

namespace kit {
namespace {

constexpr float kKerbLiftM = 0.05f;  // above the ground, so the ground never shows through
constexpr std::uint32_t kKerbRed = 0xff2a32d2u;  // ABGR: red in the low byte
constexpr std::uint32_t kKerbWhite = 0xffe6ebebu;

// Degrees from +z towards +x, the angle headingRotation takes: a target straight along +x gives
// 90.
float facingDeg(Vec2 fromXZ, Vec2 towardXZ) {
  const Vec2 d = towardXZ - fromXZ;
  return glm::degrees(std::atan2(d.x, d.y));
}

// Corners go in order around the block, so that two triangles sharing the diagonal from 0 to 2
// fill it.
void addBlock(Mesh& mesh, const std::array<Vec3, 4>& corners, std::uint32_t color) {
  // Read before the new vertices are added, so the indices point at this block's own four.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Vec3& p : corners) mesh.vertices.push_back({p, {0.0f, 1.0f, 0.0f}, {p.x, p.z}, color});
  // Wound to face up whichever edge the block lies on.
  const Vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  // The same corner order runs opposite ways round on the left and right edges, so one of them
  // needs its triangles reversed.
  const bool up = normal.y > 0.0f;
  for (std::uint32_t i : up ? std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3}
                            : std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2})
    mesh.indices.push_back(base + i);
}

std::shared_ptr<Material> kerbMaterial() {
  auto material = Material::make({1.0f, 1.0f, 1.0f, 1.0f});
  material->name = "kerb";
  material->roughness = 0.6f;
  return material;
}

}  // namespace

std::shared_ptr<Mesh> kerbMesh(const CorridorPath& path, const Ground& ground, float halfWidthM,
                               const TracksideRules& rules) {
  auto mesh = std::make_shared<Mesh>();
  auto lifted = [&](Vec2 p) { return Vec3{p.x, ground.heightAt(p.x, p.y) + kKerbLiftM, p.y}; };
  // On a road whose half width is less than a kerb, the kerbs stop at the middle instead of
  // crossing it.
  const float inner = std::max(halfWidthM - rules.kerbWidthM, 0.0f);
  for (const CorridorPath::Bend& bend : path.bends(rules.minTurnDeg, rules.joinM)) {
    // The run-on is cut at the path's ends, so a bend near the start begins its kerb at 0.
    const float from = std::max(bend.startM - rules.runOnM, 0.0f);
    const float to = std::min(bend.endM + rules.runOnM, path.lengthM());
    // Counted anew for each bend, so every kerb starts red.
    int block = 0;
    for (float s = from; s < to; s += rules.kerbBlockM, ++block) {
      // The last block is cut short: from 10 to 15 in steps of 1.5, the fourth covers 14.5 to 15.
      const float next = std::min(s + rules.kerbBlockM, to);
      const std::uint32_t color = block % 2 == 0 ? kKerbRed : kKerbWhite;
      for (float side : {-1.0f, 1.0f})
        addBlock(*mesh,
                 {lifted(path.pointAt(s, side * inner)), lifted(path.pointAt(s, side * halfWidthM)),
                  lifted(path.pointAt(next, side * halfWidthM)),
                  lifted(path.pointAt(next, side * inner))},
                 color);
    }
  }
  mesh->markChanged();
  return mesh;
}

std::vector<GuardSpot> cornerGuardSpots(const CorridorPath& path, float halfWidthM,
                                        float guardLengthM, const TracksideRules& rules) {
  std::vector<GuardSpot> spots;
  const float offset = halfWidthM + rules.guardGapM;
  // The lower limit keeps the loop moving forward when the guard length is zero.
  const float step = std::max(guardLengthM, 0.5f);
  for (const CorridorPath::Bend& bend : path.bends(rules.minTurnDeg, rules.joinM)) {
    // The inside of the bend is the side it turns to.
    const float inside = bend.turnDeg > 0.0f ? offset : -offset;
    // For a bend from 40 to 50 with a run-on of 3 and guards 4 long, guards stand at 37, 41, 45,
    // 49 and 53.
    for (float s = bend.startM - rules.guardRunOnM; s <= bend.endM + rules.guardRunOnM; s += step) {
      // Distances off the path are skipped, not clamped, which would pile several guards on its
      // end point.
      if (s < 0.0f || s > path.lengthM()) continue;
      const Vec2 at = path.pointAt(s, inside);
      // Where another stretch of the road passes close, the guard would stand on it.
      if (path.distanceFrom(at) < halfWidthM + rules.guardClearanceM) continue;
      spots.push_back({at, facingDeg(at, path.pointAt(s))});
    }
  }
  return spots;
}

void addTrackside(Runtime& runtime, const Ground& ground, const LevelDescription& level,
                  GameObject& parent) {
  const RoadDescription& road = level.road;
  // Kerbs and guards need a road surface; without one nothing is added, whatever else is set.
  if (road.surface.empty() || (!road.kerbs && road.cornerGuards.empty())) return;
  const CorridorPath path(level.terrain.corridorXZ);
  if (road.kerbs) {
    GameObject& kerbs = *runtime.createObject("Kerbs", &parent);
    kerbs.addBehaviour<MeshRenderer>(kerbMesh(path, ground, road.halfWidthM), kerbMaterial());
  }
  if (road.cornerGuards.empty()) return;
  const std::shared_ptr<const Model> model = gameModel("props/" + road.cornerGuards);
  const Bounds box = modelBounds(*model);
  const Vec3 size = box.max - box.min;
  GameObject& guards = *runtime.createObject("CornerGuards", &parent);
  ModelBatch batch;
  int n = 0;
  // The model's x size is its length along the road, since its z axis is turned to face the road.
  for (const GuardSpot& spot : cornerGuardSpots(path, road.halfWidthM, size.x)) {
    const Vec3 at = ground.onGround({spot.atXZ.x, 0.0f, spot.atXZ.y});
    const Quat facing = headingRotation(spot.headingDeg);
    GameObject& guard = *runtime.createObject(road.cornerGuards + std::to_string(n++), &guards);
    guard.transform().setPositionAndRotation(at, facing);
    // The box is centred on the model's bounds, which need not be centred on its origin.
    guard.addBehaviour<Collider>(BoxShape{0.5f * size}, ColliderSettings{.centerOS = box.center()});
    // Uses the same position and rotation as the guard object, so the drawn copy and its collider
    // coincide.
    batch.add(*model, placedMatrix(at, facing));
  }
  batch.addTo(guards);
}

}  // namespace kit
