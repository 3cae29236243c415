// Off-road levels and race tracks as their files describe them (one format,
// written down in docs/levels.md): the ground, its water and mud, scenery,
// named spawn points, the ordered route, checkpoints, coins, trigger volumes
// and props that name the behaviour a scene attaches, cameras and the time
// limit. Reading goes through the content reader: a bad field warns with the
// file, the field and the value, and takes its default; nothing throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/terrain.h"

namespace kit {

// Positions are world metres (x right, z forward). A placement's y is its
// height above the ground under it, so content stays on the hills.
struct TerrainDescription {
  plat::TerrainSettings generator;     // used unless heightsM is given
  std::vector<float> heightsM;         // rows × columns of the generator, row-major
  std::vector<plat::Vec2> corridorXZ;  // world x, z; the ground along it is levelled
  // Ground names (docs/levels.md lists them): the ground, what its steep
  // slopes show, and what shows above a height.
  std::string texture = "grass";
  float textureTileM = 6.0f;
  std::string slopeTexture = "stone";
  float slopeFromDeg = 24.0f;
  std::string highTexture = "snow";
  float highFromM = 10000.0f;  // no high ground unless the file says
};

// The band along the corridor that reads as the way to drive: a road or a
// dirt track, with wheel ruts and painted edges where the file asks.
struct RoadDescription {
  std::string surface = "";  // a ground name; empty: no band
  float halfWidthM = 4.0f;
  bool ruts = false;
  float rutsLaneOffsetM = 0.0f;  // ruts either side of each lane this far from the centre
  bool edgeLines = false;
  bool kerbs = false;  // red and white kerbs on both edges where it bends
  std::string cornerGuards =
      "";  // a prop lining the inside of each bend: "barrier", "fence", "tyre_wall"; empty: none
};

enum class Surface { water, mud };

// A sheet that follows the ground, lifted a little: a water plane or a mud patch.
struct SurfacePatch {
  std::string name;
  Surface surface = Surface::water;
  plat::Vec2 centreXZ{0.0f};
  float halfSizeM = 7.0f;
  float liftM = 0.3f;
};

// Trees and rocks strewn on both sides of the corridor, away from it.
struct Scatter {
  int trees = 0;
  int rocks = 0;
  std::uint32_t seed = 1;
  float nearM = 12.0f;  // from the corridor's centre line
  float farM = 72.0f;
};

// Bushes, rock clusters, fences and signs beside the route, and flags at its
// checkpoints: drawn only, and never on the drivable corridor.
struct Dressing {
  int bushes = 0;
  int rockClusters = 0;
  int fences = 0;
  int signs = 0;
  bool checkpointFlags = false;
  std::uint32_t seed = 1;
  float nearM = 10.0f;  // from the corridor's centre line
  float farM = 30.0f;
};

struct Placement {
  std::string name = "";
  std::string behaviour = "";          // attached by the scene's factory of that name; empty: none
  std::string kind = "";               // props: "tree", "rock", "box", "empty" or a dressing model
  plat::Vec3 at{0.0f};                 // x, z in the world; y above the ground
  float headingDeg = 0.0f;             // about the vertical, 0 facing +z
  plat::Vec3 sizeM{4.0f, 3.0f, 4.0f};  // trigger volumes: full size; props: scale
  bool active = true;
};

struct LevelCamera {
  std::string name;
  plat::Vec3 at{0.0f, 10.0f, 0.0f};  // y above the ground
  plat::Vec3 lookAtWS{0.0f};         // y above the ground too
  float fieldOfViewDeg = 60.0f;
  bool active = false;
};

struct LevelFog {
  plat::Color color{0.72f, 0.80f, 0.88f, 1.0f};
  float startM = 70.0f;
  float endM = 230.0f;
};

// The sun and the ambient light from the sky and the ground; the sky overhead.
struct LevelLight {
  plat::Vec3 sunDirectionWS{-0.4f, -0.8f, 0.45f};  // the way the light travels, downwards
  plat::Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
  plat::Color skyAmbient{0.48f, 0.53f, 0.62f, 1.0f};
  plat::Color groundAmbient{0.36f, 0.37f, 0.42f, 1.0f};
  plat::Color zenith{0.36f, 0.56f, 0.86f, 1.0f};
};

struct LevelDescription {
  std::string source;  // the file, as messages name it
  std::string name;
  float timeLimitMinutes = 3.0f;
  LevelFog fog;
  LevelLight light;
  TerrainDescription terrain;
  RoadDescription road;
  std::vector<SurfacePatch> surfaces;
  Scatter scatter;
  Dressing dressing;
  std::vector<Placement> spawnPoints;  // at least one
  std::vector<Placement> route;        // in driving order
  std::vector<Placement> checkpoints;  // in driving order
  std::vector<Placement> coins;
  std::vector<Placement> triggers;
  std::vector<Placement> props;
  std::vector<LevelCamera> cameras;
  std::size_t warnings = 0;  // problems reported while reading
  bool readable = true;      // false: the file was missing or no JSON, and all is default
};

// The most entries of each kind a file may hold (docs/levels.md lists them):
// far above what a hand-built level uses, and few enough that the level still
// builds in a moment and plays at its pace. Entries past a limit are left out.
struct LevelLimits {
  std::size_t spawnPoints = 100;
  std::size_t route = 2000;
  std::size_t checkpoints = 500;
  std::size_t coins = 2000;
  std::size_t triggers = 1000;
  std::size_t props = 2000;
  std::size_t surfaces = 200;
  std::size_t cameras = 50;
  std::size_t corridorPoints = 4000;
  int scatteredTrees = 2000;
  int scatteredRocks = 2000;
  int dressingEach = 2000;  // bushes, rock clusters, fences, signs
};
inline constexpr LevelLimits kLevelLimits{};

inline constexpr const char* kCheckpointBehaviour = "checkpointsManger";
inline constexpr const char* kCoinBehaviour = "coinspicker";

// A missing or unreadable file warns and gives generated ground and one
// spawn point at the origin (readPlayableLevel gives a scene's plain level
// in its place).
LevelDescription readLevel(const std::filesystem::path& file);
LevelDescription parseLevel(std::string_view text, std::string source);

}  // namespace kit
