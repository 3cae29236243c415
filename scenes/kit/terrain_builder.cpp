/*
 * Turns a level's terrain description into a height grid, then places everything else by that
 * grid. The ground comes first, since patches, scattered scenery and props read their heights from
 * it. The grid counts from its own corner at sample (0, 0), while level data is in world
 * coordinates, so code here keeps adding or subtracting originWS. The grid is shared and constant:
 * the collider and the delayed mesh callback hold the same one.
 */
#include "scenes/kit/terrain_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "scenes/kit/ground_look.h"
#include "scenes/kit/model_batch.h"
#include "scenes/kit/spot_sequence.h"

using namespace plat;

namespace kit {
namespace {

// The scenery's models, read once for every level.
struct SceneryModels {
  std::shared_ptr<const Model> pine = gameModel("props/tree_pine");
  std::shared_ptr<const Model> broadleaf = gameModel("props/tree_broadleaf");
  std::shared_ptr<const Model> rock = gameModel("props/rock");
  std::shared_ptr<const Model> crate = gameModel("props/crate");
};

const SceneryModels& models() {
  // Loaded on the first call, not at program start.
  static const SceneryModels shared;
  return shared;
}

// One tree in three is a broadleaf, the others pines.
void addTree(GameObject& tree, int variety) {
  // Varieties 2, 5 and 8 are broadleaves; a variety of 0 is a pine.
  addModel(tree, variety % 3 == 2 ? *models().broadleaf : *models().pine);
}

// A point along the corridor at a share of its length, and the way it runs there.
struct CorridorSpot {
  Vec2 point;
  Vec2 along;
};

// Walks the segments, using up the wanted distance. With segments of 30 and 10 and a share of 0.8,
// 32 is wanted: the first takes 30, and the spot lies 2 into the second. The corridor must hold at
// least one point.
CorridorSpot corridorSpot(std::span<const Vec2> corridor, float share) {
  std::vector<float> lengths;
  float total = 0.0f;
  for (std::size_t i = 1; i < corridor.size(); ++i) {
    lengths.push_back(glm::length(corridor[i] - corridor[i - 1]));
    total += lengths.back();
  }
  float left = share * total;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // Repeated points make a segment of length zero, which is skipped because the direction is
    // divided by the length.
    if (left <= lengths[i] && lengths[i] > 0.0f) {
      const Vec2 way = (corridor[i + 1] - corridor[i]) / lengths[i];
      return {corridor[i] + way * left, way};
    }
    left -= lengths[i];
  }
  // Reached when rounding leaves a little distance over or every segment has length zero; the
  // direction is then simply +z.
  return {corridor.back(), Vec2{0.0f, 1.0f}};
}

// Three numbers per spot: where along the corridor, which side, how far out.
// Without a corridor the first and last place the spot across the whole grid.
Vec2 scatterSpot(const Ground& ground, std::span<const Vec2> corridor, const Scatter& scatter,
                 SpotSequence& spots) {
  // These draws are separate statements to fix their order; swapping them would move the scenery
  // of every seed.
  const float share = spots.next();
  const float side = spots.next() < 0.5f ? -1.0f : 1.0f;
  const float out = spots.next();
  if (corridor.size() < 2)
    return {ground.originWS.x + share * ground.grid->widthM(),
            ground.originWS.z + out * ground.grid->lengthM()};
  const CorridorSpot spot = corridorSpot(corridor, share);
  // The direction turned a quarter: a corridor running along +z gives +x, so side 1 lies towards
  // +x there.
  const Vec2 across{spot.along.y, -spot.along.x};
  // With nearM 5, farM 25 and out 0.5, the spot is 15 from the corridor's line.
  return spot.point + across * (side * (scatter.nearM + out * (scatter.farM - scatter.nearM)));
}

bool isDressingModel(std::string_view kind) {
  return kind == "bush" || kind == "rock_cluster" || kind == "fence" || kind == "sign" ||
         kind == "flag" || kind == "barrier" || kind == "tyre_wall" || kind == "gantry";
}

// Barriers and tyre walls are solid, a box around the model; the rest are drawn only.
void addDressingProp(GameObject& object, const Placement& prop) {
  const std::shared_ptr<const Model> model = gameModel("props/" + prop.kind);
  GameObject& shown = *object.runtime().createObject("Model", &object);
  // The scale goes on a child, so the collider on the unscaled parent has to apply sizeM itself,
  // to both its half size and its centre.
  shown.transform().setLocalScale(prop.sizeM);
  addModel(shown, *model);
  if (prop.kind != "barrier" && prop.kind != "tyre_wall") return;
  const Bounds box = modelBounds(*model);
  object.addBehaviour<Collider>(BoxShape{0.5f * (box.max - box.min) * prop.sizeM},
                                ColliderSettings{.centerOS = box.center() * prop.sizeM});
}

}  // namespace

float Ground::heightAt(float xWS, float zWS) const {
  return originWS.y + grid->heightAt(xWS - originWS.x, zWS - originWS.z);
}

Vec3 Ground::onGround(Vec3 at) const {
  return {at.x, heightAt(at.x, at.z) + at.y, at.z};
}

// Takes world coordinates; the grid's outer edges count as inside.
bool Ground::contains(float xWS, float zWS) const {
  const float x = xWS - originWS.x, z = zWS - originWS.z;
  return x >= 0.0f && z >= 0.0f && x <= grid->widthM() && z <= grid->lengthM();
}

Quat headingRotation(float headingDeg) {
  return glm::angleAxis(glm::radians(headingDeg), kUp);
}

Ground makeGround(const TerrainDescription& terrain) {
  const TerrainSettings& s = terrain.generator;
  Ground ground;
  // There is one cell fewer than samples: 65 columns of 2 m span 128 m, so the origin goes to x =
  // -64. At least two samples are assumed each way.
  const float halfWidth = 0.5f * static_cast<float>(std::max(s.columns, 2) - 1) * s.cellSizeM;
  const float halfLength = 0.5f * static_cast<float>(std::max(s.rows, 2) - 1) * s.cellSizeM;
  ground.originWS = {-halfWidth, 0.0f, -halfLength};
  // Given heights are used as they are; the corridor shapes the grid only when it is generated.
  if (!terrain.heightsM.empty()) {
    ground.grid = std::make_shared<const HeightGrid>(
        HeightGrid{s.columns, s.rows, s.cellSizeM, terrain.heightsM});
    return ground;
  }
  std::vector<Vec2> corridor;
  // The generator gets the corridor in the grid's coordinates, measured from sample (0, 0).
  for (const Vec2& p : terrain.corridorXZ)
    corridor.push_back(p - Vec2{ground.originWS.x, ground.originWS.z});
  ground.grid = std::make_shared<const HeightGrid>(generateTerrain(s, corridor));
  return ground;
}

GameObject& addGround(Runtime& runtime, const Ground& ground, const LevelDescription& level,
                      GameObject* parent) {
  GameObject& object = *runtime.createObject("Terrain", parent);
  object.transform().setPosition(ground.originWS);
  object.addBehaviour<Collider>(HeightfieldShape{ground.grid});
  // Every level of a scene has its ground; only the one played is ever drawn,
  // so its mesh and its road are made when it first is.
  GroundLookParts look = groundLook(level, ground);
  // Holds its own share of the grid, so the heights last until the first draw even if the Ground
  // is gone. The route map is filled in the same call, just before the mesh is built.
  MeshRenderer::MeshMaker groundMesh = [grid = ground.grid, tileM = level.terrain.textureTileM,
                                        fill = std::move(look.fillRouteMap)] {
    fill();
    return Mesh::terrainGrid(grid->columns, grid->rows, grid->cellSizeM, grid->heightsM, tileM);
  };
  auto material = Material::make({1, 1, 1, 1}, groundGrain());
  material->ground = std::move(look.look);
  object.addBehaviour<MeshRenderer>(std::move(groundMesh), std::move(material));
  return object;
}

// A copy of the ground under the patch, lifted, so it follows the slope.
GameObject& addSurfacePatch(Runtime& runtime, const Ground& ground, const SurfacePatch& patch,
                            GameObject* parent) {
  const HeightGrid& grid = *ground.grid;
  const Vec2 local = patch.centreXZ - Vec2{ground.originWS.x, ground.originWS.z};
  // Samples along one side, with two spare because the start is rounded down. A half size of 5 on
  // 2 m cells gives 7 samples, which span 12 m for a 10 m patch. The grid's own size is the upper
  // limit.
  const int n = std::min(
      {static_cast<int>(2.0f * patch.halfSizeM / grid.cellSizeM) + 2, grid.columns, grid.rows});
  // Clamped so that all n samples lie on the grid. With the centre at local x = 20 in that
  // example, 15 / 2 is cut to 7, and the samples run from 14 to 26, covering 15 to 25.
  const int c0 = std::clamp(static_cast<int>((local.x - patch.halfSizeM) / grid.cellSizeM), 0,
                            grid.columns - n);
  const int r0 =
      std::clamp(static_cast<int>((local.y - patch.halfSizeM) / grid.cellSizeM), 0, grid.rows - n);
  std::vector<float> heights;
  for (int r = r0; r < r0 + n; ++r)
    for (int c = c0; c < c0 + n; ++c) heights.push_back(grid.at(c, r) + patch.liftM);
  auto mesh = Mesh::terrain(n, n, grid.cellSizeM, heights, 3.0f);
  // The small mesh starts at its own corner, so it is moved by the skipped cells to line up with
  // the grid; the object itself stands at the ground's origin.
  for (auto& v : mesh->vertices)
    v.position += Vec3{static_cast<float>(c0), 0.0f, static_cast<float>(r0)} * grid.cellSizeM;
  mesh->markChanged();

  const bool water = patch.surface == Surface::water;
  auto material =
      Material::make({1, 1, 1, water ? 0.85f : 1.0f}, Textures::find(water ? "water" : "mud"));
  // Both are rounded, their edges fading into the ground; water moves and foams at its shore.
  material->transparent = true;
  auto sheet = std::make_shared<SheetLook>();
  // In world coordinates, unlike the local centre used to pick the samples.
  sheet->centreWS = patch.centreXZ;
  sheet->halfSizeM = patch.halfSizeM;
  sheet->rim = water ? Color{0.92f, 0.96f, 1.0f, 0.8f} : Color{0.25f, 0.18f, 0.11f, 0.6f};
  sheet->rippleScrollPerSecond = water ? Vec2{0.05f, 0.02f} : Vec2{0.0f};
  material->sheet = std::move(sheet);
  GameObject& object = *runtime.createObject(patch.name, parent);
  object.transform().setPosition(ground.originWS);
  object.addBehaviour<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

void addScatter(Runtime& runtime, const Ground& ground, const Scatter& scatter,
                std::span<const Vec2> corridorXZ, GameObject* parent) {
  SpotSequence spots(scatter.seed);
  for (int i = 0; i < scatter.trees + scatter.rocks; ++i) {
    // Rocks take the first indices and trees the rest, so the number of rocks also shifts which
    // trees are broadleaves.
    const bool rock = i < scatter.rocks;
    const Vec2 spot = scatterSpot(ground, corridorXZ, scatter, spots);
    // Drawn for trees too, and before the grid test, so every item uses five numbers and a skipped
    // spot does not shift those after it. Braces make the x draw come before the z draw.
    const Vec3 scale{1.0f + spots.next(), 0.7f, 1.0f + spots.next()};
    if (!ground.contains(spot.x, spot.y)) continue;
    GameObject& object =
        *runtime.createObject((rock ? "Rock" : "Tree") + std::to_string(i), parent);
    object.transform().setPosition(ground.onGround({spot.x, 0.0f, spot.y}));
    if (!rock) {
      addTree(object, i);
      continue;
    }
    object.transform().setLocalScale(scale);
    addModel(object, *models().rock);
  }
}

GameObject& addProp(Runtime& runtime, const Ground& ground, const Placement& prop,
                    GameObject* parent) {
  GameObject& object = *runtime.createObject(prop.name, parent);
  object.transform().setPositionAndRotation(ground.onGround(prop.at),
                                            headingRotation(prop.headingDeg));
  if (prop.kind == "tree") {
    object.transform().setLocalScale(prop.sizeM);
    addTree(object, 0);
  } else if (prop.kind == "rock") {
    GameObject& model = *runtime.createObject("Model", &object);
    // The rock model is scaled by half of sizeM on a child, which keeps that scale off the parent
    // holding the collider.
    model.transform().setLocalScale(0.5f * prop.sizeM);
    addModel(model, *models().rock);
    // The sphere fits the smallest side: a size of 4 by 2 by 3 gives a radius of 1.
    object.addBehaviour<Collider>(
        SphereShape{0.5f * std::min({prop.sizeM.x, prop.sizeM.y, prop.sizeM.z})});
  } else if (isDressingModel(prop.kind)) {
    addDressingProp(object, prop);
  } else if (prop.kind == "box") {
    // Standing on the ground rather than half in it.
    const Vec3 centre{0.0f, 0.5f * prop.sizeM.y, 0.0f};
    GameObject& model = *runtime.createObject("Model", &object);
    model.transform().setLocalScale(prop.sizeM);
    addModel(model, *models().crate);
    // A box 3 high has its centre 1.5 above the object's position.
    object.addBehaviour<Collider>(BoxShape{0.5f * prop.sizeM},
                                  ColliderSettings{.centerOS = centre});
  }
  // A kind that matches no branch still gives a placed object, with neither model nor collider.
  return object;
}

}  // namespace kit
