// Ground and scenery from a level's description: the height grid (made by
// hand or generated, with its corridor levelled), drawn and solid; water and
// mud sheets that follow it; trees and rocks strewn beside the corridor; props.
#pragma once

#include <memory>
#include <span>

#include "platform/core/runtime.h"
#include "platform/physics/terrain.h"
#include "scenes/kit/level_file.h"

namespace kit {

// The grid lies centred on the world origin.
struct Ground {
  std::shared_ptr<const plat::HeightGrid> grid;
  plat::Vec3 originWS{0.0f};  // where sample (0, 0) lies

  float heightAt(float xWS, float zWS) const;
  // `at` with its y taken as the height above the ground.
  plat::Vec3 onGround(plat::Vec3 at) const;
  bool contains(float xWS, float zWS) const;
};

Ground makeGround(const TerrainDescription& terrain);

// "Terrain": a heightfield collider and its mesh, shaded as the level's
// ground names say, with its road along the corridor.
plat::GameObject& addGround(plat::Runtime& runtime, const Ground& ground,
                            const LevelDescription& level, plat::GameObject* parent = nullptr);
plat::GameObject& addSurfacePatch(plat::Runtime& runtime, const Ground& ground,
                                  const SurfacePatch& patch, plat::GameObject* parent = nullptr);
// Each tree and rock at a seeded spot between nearM and farM to either side
// of the corridor; spots off the grid are left out.
void addScatter(plat::Runtime& runtime, const Ground& ground, const Scatter& scatter,
                std::span<const plat::Vec2> corridorXZ, plat::GameObject* parent = nullptr);
// Trees are drawn only; rocks and boxes are solid. sizeM scales the prop.
plat::GameObject& addProp(plat::Runtime& runtime, const Ground& ground, const Placement& prop,
                          plat::GameObject* parent = nullptr);

plat::Quat headingRotation(float headingDeg);

}  // namespace kit
