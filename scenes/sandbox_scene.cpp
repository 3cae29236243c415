/*
 * Builds a complete small driving level from a seed and a vehicle number. A curved track is the
 * common reference: the terrain corridor, both patches and the start pose are all placed by
 * distance along it. The level description is made first as plain data, then built into objects,
 * and the vehicle, camera and HUD are attached to the result.
 */
#include "scenes/sandbox_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "offroad/mudscreen.h"
#include "offroad/waterscreen.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/terrain_builder.h"
#include "scenes/kit/ui_builders.h"
#include "scenes/kit/vehicle_controls.h"
#include "scenes/kit/vehicle_template.h"

using namespace plat;
using namespace kit;

namespace {

// The grid has 128 cells of 2 m between its 129 samples, so it is 256 m across. Distances along
// the track therefore run from 0 to 256.
struct SandboxLayout {
  int gridSamples = 129;
  float cellSizeM = 2.0f;
  float patchHalfSizeM = 7.0f;
  float mudAlongM = 75.0f;  // distance along the track, from the grid's near edge
  float waterAlongM = 120.0f;
  float startAlongM = 30.0f;
  float waterDepthM = 0.3f;
  float mudLiftM = 0.05f;
  float patchHeightM = 4.0f;
  float rimWidthM = 20.0f;  // the ground rises near the grid's edges, so no view is empty sky
  float rimHeightM = 30.0f;
};

constexpr SandboxLayout kLayout;
// These names join the triggers made in addPatch to the factories in sandboxBehaviours, so both
// sides must use the same constants.
constexpr const char* kMudBehaviour = "mudscreen";
constexpr const char* kWaterBehaviour = "waterscreen";

// Half of 128 cells of 2 m gives 128 m. The track formula uses it to put distance 0 at z = -128,
// which centres the track's length on the origin.
float halfSizeM() {
  return 0.5f * static_cast<float>(kLayout.gridSamples - 1) * kLayout.cellSizeM;
}

// The track in the world at a distance along it from the grid's near edge: a gentle S.
Vec2 trackXZ(float alongM) {
  // The Vec2 holds world x and z, so its y member is a z coordinate. The mud at 75 m, for example,
  // lies at about x = 13.9, z = -53.
  return {14.0f * std::sin(alongM / 45.0f), alongM - halfSizeM()};
}

// Expects heightsM to hold samples × samples values already, stored row by row, and adds to them
// in place.
void addRim(TerrainDescription& terrain) {
  const int samples = kLayout.gridSamples;
  for (int row = 0; row < samples; ++row)
    for (int column = 0; column < samples; ++column) {
      // Counts samples to the nearest of the four edges, so corners are treated like sides and do
      // not rise twice.
      const int fromEdge = std::min({row, column, samples - 1 - row, samples - 1 - column});
      const float inside = std::clamp(
          1.0f - static_cast<float>(fromEdge) * kLayout.cellSizeM / kLayout.rimWidthM, 0.0f, 1.0f);
      // A smoothstep curve keeps both ends of the slope flat. The edge gains the full 30 m, a
      // sample 10 m in gains 15 m, and from 20 m inwards nothing changes, which leaves the start
      // at 30 m clear of the rim.
      terrain.heightsM[static_cast<std::size_t>(row * samples + column)] +=
          kLayout.rimHeightM * inside * inside * (3.0f - 2.0f * inside);
    }
}

// The generator settings and the corridor must be filled in before makeGround reads them. The rim
// goes on afterwards, so it also raises the ends of the track.
TerrainDescription ground(std::uint32_t seed) {
  TerrainDescription terrain;
  terrain.generator.columns = terrain.generator.rows = kLayout.gridSamples;
  terrain.generator.cellSizeM = kLayout.cellSizeM;
  terrain.generator.seed = seed;
  terrain.generator.amplitudeM = 5.0f;
  terrain.generator.featureSizeM = 50.0f;
  for (float along = 0.0f; along <= 2.0f * halfSizeM(); along += 4.0f)
    terrain.corridorXZ.push_back(trackXZ(along));
  terrain.heightsM = makeGround(terrain).grid->heightsM;
  addRim(terrain);
  return terrain;
}

// The visible surface and its trigger share one centre and the same 14 m side, so the effect
// begins where the patch is seen.
void addPatch(LevelDescription& level, Surface surface, float alongM) {
  const bool water = surface == Surface::water;
  const Vec2 centre = trackXZ(alongM);
  level.surfaces.push_back({.name = water ? "WaterPatch" : "MudPatch",
                            .surface = surface,
                            .centreXZ = centre,
                            .halfSizeM = kLayout.patchHalfSizeM,
                            .liftM = water ? kLayout.waterDepthM : kLayout.mudLiftM});
  const float side = 2.0f * kLayout.patchHalfSizeM;
  level.triggers.push_back({.name = water ? "WaterTrigger" : "MudTrigger",
                            .behaviour = water ? kWaterBehaviour : kMudBehaviour,
                            .at = {centre.x, -0.5f * kLayout.patchHeightM, centre.y},
                            .sizeM = {side, kLayout.patchHeightM, side}});
}

// One seed drives both the ground and the scatter, so the same number describes the same level.
LevelDescription sandboxLevel(std::uint32_t seed) {
  LevelDescription level;
  level.source = "sandbox";
  level.name = "Sandbox";
  level.terrain = ground(seed);
  addPatch(level, Surface::mud, kLayout.mudAlongM);
  addPatch(level, Surface::water, kLayout.waterAlongM);
  level.scatter = {.trees = 45, .rocks = 15, .seed = seed};
  const Vec2 start = trackXZ(kLayout.startAlongM);
  // The heading comes from a point 1 m further on. Taking atan2 of x over z makes 0 degrees face
  // +z; at the start this gives about 13.6 degrees.
  const Vec2 ahead = trackXZ(kLayout.startAlongM + 1.0f) - start;
  level.spawnPoints.push_back({.name = "spawn0",
                               .at = {start.x, 1.5f, start.y},
                               .headingDeg = glm::degrees(std::atan2(ahead.x, ahead.y))});
  return level;
}

// The off-road patches: drag, sprays and splashes (the overlays belong to a
// level controller, which the sandbox has none of).
LevelBehaviours sandboxBehaviours() {
  LevelBehaviours behaviours;
  behaviours.add(kMudBehaviour,
                 [](GameObject& trigger, const Placement&) { trigger.addBehaviour<mudscreen>(); });
  behaviours.add(kWaterBehaviour, [](GameObject& trigger, const Placement&) {
    trigger.addBehaviour<waterscreen>();
  });
  return behaviours;
}

Ref<GameObject> addVehicle(Runtime& runtime, const GameObject& spawn, int number) {
  Ref<GameObject> vehicle = buildDrivableVehicle(runtime, vehicleNumbered(gameVehicles(), number));
  vehicle->transform().setPositionAndRotation(spawn.transform().position(),
                                              spawn.transform().rotation());
  return vehicle;
}

// The caller passes the fog colour as the sky, so distant ground fades into the background. The
// 400 m far clip exceeds the grid's diagonal of about 362 m.
void addChaseCamera(Runtime& runtime, const Ref<GameObject>& vehicle, Color sky) {
  auto object = runtime.createObject("Main Camera");
  auto& camera = object->addBehaviour<Camera>();
  camera.backgroundColor = sky;
  camera.farClipM = 400.0f;
  auto& chase = object->addBehaviour<ChaseCamera>();
  chase.target = vehicle;
  chase.offset = {0.0f, 2.2f, 1.5f};
  chase.pitchDeg = 14.0f;
}

void addHud(Runtime& runtime, const Ref<GameObject>& vehicle) {
  // Arrows and Enter drive here; they move no focus.
  GameObject& hud = kit::canvas(runtime, "Canvas", {.keyNavigation = false});
  OnScreenControls& controls = addDrivingControls(hud);
  addSpeedReadout(hud, vehicle);
  addControlModeButton(hud, controls);
}

void addMusic(Runtime& runtime) {
  auto& music = runtime.createObject("Music")->addBehaviour<AudioSource>();
  music.clip = "music1";
  music.loop = true;
  music.volume = 0.35f;
  music.playOnAwake = true;
}

}  // namespace

// The order matters: the vehicle needs a spawn point from the built level, and the camera and HUD
// need the vehicle. Taking front() relies on sandboxLevel adding a spawn point.
void buildSandboxScene(Runtime& runtime, const SandboxOptions& options) {
  const LevelDescription level = sandboxLevel(options.terrainSeed);
  applyLevelAir(runtime, level);
  const BuiltLevel built = buildLevel(runtime, level, sandboxBehaviours());
  const Ref<GameObject> vehicle =
      addVehicle(runtime, *built.spawnPoints.front(), options.vehicleNumber);
  addChaseCamera(runtime, vehicle, level.fog.color);
  addHud(runtime, vehicle);
  if (options.music) addMusic(runtime);
}

// The options are captured by value, so the builder can run long after the caller's copy is gone.
SceneBuilder sandboxScene(SandboxOptions options) {
  return [options](Runtime& runtime) { buildSandboxScene(runtime, options); };
}
