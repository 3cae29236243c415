/*
 * Turns the JSON of a level file into a LevelDescription, with one read function for each section.
 * readLevel and parseLevel only differ in where the text comes from; both hand a document to
 * readDescription, which walks the root object and calls the section readers. Each reader starts
 * from a default-constructed struct and passes its members as fallbacks, so the defaults live in
 * the header. Some values depend on others read before them, such as the heights on the grid size,
 * a far distance on its near one and the road on the corridor, so the order of reads matters. The
 * document gathers the warnings, which are counted once everything has been read.
 */
#include "scenes/kit/level_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>

#include <glm/geometric.hpp>

#include "platform/content/content_reader.h"

using plat::Vec2;
using plat::Vec3;
using plat::content::Empty;
using plat::content::Field;

namespace kit {
namespace {

// Bounds coordinates, heights and several distances. The messages in readXZ and readHeights spell
// the number out as text, so they must change with it.
constexpr float kWorldM = 10000.0f;
// For each side of the grid, so a level has at most 1025 × 1025 = 1050625 samples.
constexpr int kMaxGridSamples = 1025;

// Builds default names: indexed("coin", 3) gives coin3.
std::string indexed(std::string_view name, std::size_t i) {
  return std::string(name) + std::to_string(i);
}

// The entries of a list up to `limit`; a longer list warns once and the rest is left out.
std::vector<Field> itemsUpTo(const Field& f, std::size_t limit) {
  std::vector<Field> items = f.items();
  if (items.size() <= limit) return items;
  // For 120 spawn points and a limit of 100, this reports 20 left out, in one warning instead of
  // one for each entry.
  f.warn("holds " + std::to_string(items.size()) + " entries, more than the " +
         std::to_string(limit) + " a level may have; the first " + std::to_string(limit) +
         " are kept, " + std::to_string(items.size() - limit) + " left out");
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(limit), items.end());
  return items;
}

// A count up to `limit`; a larger one warns and the limit is used.
int countUpTo(const Field& f, int fallback, int limit) {
  // Read first over the whole int range, to tell a count that is merely too large from a value
  // that is no count. The first is cut to the limit, the second goes to f.integer below with the
  // fallback.
  const auto count = f.tryInteger(0, std::numeric_limits<int>::max());
  if (!count || *count <= limit) return f.integer(fallback, 0, limit);
  // With a limit of 2000, a count of 2500 becomes 2000 and the message says 500 are left out.
  f.warn("is more than the " + std::to_string(limit) + " a level may have; " +
         std::to_string(limit) + " are kept, " + std::to_string(*count - limit) + " left out");
  return limit;
}

// [x, z]; anything else warns and is left out.
std::optional<Vec2> readXZ(const Field& f) {
  const auto x = f[std::size_t{0}].tryFloat(-kWorldM, kWorldM);
  const auto z = f[std::size_t{1}].tryFloat(-kWorldM, kWorldM);
  // The size is tested as well as both numbers, so [10, 20, 5] is refused even though its first
  // two entries are in range.
  if (f.isArray() && f.size() == 2 && x && z) return Vec2{*x, *z};
  f.warn("must be two numbers [x, z], each from -10000 to 10000");
  return std::nullopt;
}

LevelFog readFog(const Field& f) {
  LevelFog fog;
  f.allowOnly({"color", "startM", "endM"});
  const Vec3 rgb =
      f["color"].optional().vec3(Vec3{fog.color.r, fog.color.g, fog.color.b}, 0.0f, 1.0f);
  fog.color = {rgb.x, rgb.y, rgb.z, 1.0f};
  fog.startM = f["startM"].optional().number(fog.startM, 0.0f, kWorldM);
  // The end may not come before the start, which is why startM is read first. With a startM of 300
  // and no endM, the default of 230 would lie before it, so 300 is used.
  fog.endM = f["endM"].optional().number(std::max(fog.endM, fog.startM), fog.startM, kWorldM);
  return fog;
}

// Files give three numbers; alpha is fixed at 1. The upper bound is the caller's, as the sun may
// go up to 2 and the other colours only to 1.
plat::Color readColor(const Field& f, plat::Color fallback, float max) {
  const Vec3 rgb = f.optional().vec3(Vec3{fallback.r, fallback.g, fallback.b}, 0.0f, max);
  return {rgb.x, rgb.y, rgb.z, 1.0f};
}

// A sun below the horizon would light the ground from beneath.
Vec3 readSunDirection(const Field& f, Vec3 fallback) {
  const Vec3 d = f.optional().vec3(fallback, -1.0f, 1.0f);
  // The fallback goes back as it stands, without being normalised, whether the field was left out
  // or spells the same numbers.
  if (d == fallback) return d;
  // Compares the sine of the angle below the horizon with 0.05, whatever the vector's length. [1,
  // -0.04, 0] is too flat and gets the fallback. A zero vector fails too, as 0 is not below 0, so
  // normalize never divides by a zero length.
  if (d.y < -0.05f * glm::length(d)) return glm::normalize(d);
  std::ostringstream shown;
  shown << "[" << fallback.x << ", " << fallback.y << ", " << fallback.z << "]";
  f.warn("must point down from the sky, at least 3 degrees below the horizon", shown.str());
  return fallback;
}

LevelLight readLight(const Field& f) {
  LevelLight light;
  f.allowOnly({"sunDirection", "sunColor", "skyAmbient", "groundAmbient", "zenith"});
  light.sunDirectionWS = readSunDirection(f["sunDirection"], light.sunDirectionWS);
  light.sunColor = readColor(f["sunColor"], light.sunColor, 2.0f);
  light.skyAmbient = readColor(f["skyAmbient"], light.skyAmbient, 1.0f);
  light.groundAmbient = readColor(f["groundAmbient"], light.groundAmbient, 1.0f);
  light.zenith = readColor(f["zenith"], light.zenith, 1.0f);
  return light;
}

// Checks no field names itself: these fields sit directly in the terrain object, and readTerrain
// lists them along with its own.
plat::TerrainSettings readGenerator(const Field& f) {
  plat::TerrainSettings s;
  // At least 2 samples a side, so that the grid has one cell or more.
  s.columns = f["columns"].optional().integer(129, 2, kMaxGridSamples);
  s.rows = f["rows"].optional().integer(129, 2, kMaxGridSamples);
  s.cellSizeM = f["cellSizeM"].optional().number(s.cellSizeM, 0.25f, 50.0f);
  // The type is named so that the whole unsigned 32-bit range is accepted; a plain int would stop
  // at half of it.
  s.seed = f["seed"].optional().integer<std::uint32_t>(s.seed, 0,
                                                       std::numeric_limits<std::uint32_t>::max());
  s.amplitudeM = f["amplitudeM"].optional().number(s.amplitudeM, 0.0f, 200.0f);
  s.featureSizeM = f["featureSizeM"].optional().number(s.featureSizeM, 1.0f, kWorldM);
  s.octaves = f["octaves"].optional().integer(s.octaves, 1, 8);
  s.corridorHalfWidthM =
      f["corridorHalfWidthM"].optional().number(s.corridorHalfWidthM, 0.0f, 500.0f);
  s.corridorBlendM = f["corridorBlendM"].optional().number(s.corridorBlendM, 0.0f, 500.0f);
  return s;
}

// All or nothing: returns one height for each sample of the grid, or an empty list, which means
// the generated ground is used. The grid's rows and columns must already be read.
std::vector<float> readHeights(const Field& f, const plat::TerrainSettings& grid) {
  std::vector<float> heights;
  if (!f.present()) return heights;
  // Widened before multiplying, so the product is worked out in size_t and not in int.
  const auto wanted = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
  for (const Field& h : f.items()) {
    const auto value = h.tryFloat(-kWorldM, kWorldM);
    // The first bad height ends the read, so a damaged list gives one warning and not thousands.
    // Skipping just that entry would shift the later ones to other places on the grid.
    if (!value) {
      h.warn("must be a number from -10000 to 10000", "generated ground");
      return {};
    }
    heights.push_back(*value);
  }
  // A grid of 129 × 129 needs exactly 16641 heights; a list that is longer or shorter cannot be
  // laid out in rows and is dropped.
  if (heights.size() != wanted) {
    f.warn("must hold rows × columns = " + std::to_string(wanted) + " heights, not " +
               std::to_string(heights.size()),
           "generated ground");
    return {};
  }
  return heights;
}

// Each name stands for itself; the table is there to limit what a file may say. A new ground has
// to be added here before a level can use it.
std::string readGroundName(const Field& f, const char* fallback) {
  return f.choice(std::string(fallback), {{"grass", "grass"},
                                          {"moss", "moss"},
                                          {"swamp", "swamp"},
                                          {"mud", "mud"},
                                          {"dirt", "dirt"},
                                          {"clay", "clay"},
                                          {"sand", "sand"},
                                          {"gravel", "gravel"},
                                          {"stone", "stone"},
                                          {"snow", "snow"},
                                          {"asphalt", "asphalt"}});
}

TerrainDescription readTerrain(const Field& f) {
  TerrainDescription t;
  f.allowOnly({"columns", "rows", "cellSizeM", "seed", "amplitudeM", "featureSizeM", "octaves",
               "corridorHalfWidthM", "corridorBlendM", "heightsM", "corridor", "texture",
               "textureTileM", "slopeTexture", "slopeFromDeg", "highTexture", "highFromM"});
  // Must come before the heights, whose number is checked against this grid.
  t.generator = readGenerator(f);
  t.heightsM = readHeights(f["heightsM"].optional(), t.generator);
  // A bad point is skipped and its neighbours become adjacent, so the corridor can end up shorter
  // than the file's list. With fewer than two points left, readDescription drops the road.
  for (const Field& point : itemsUpTo(f["corridor"].optional(), kLevelLimits.corridorPoints))
    if (const auto xz = readXZ(point)) t.corridorXZ.push_back(*xz);
  t.texture = readGroundName(f["texture"].optional(), "grass");
  t.textureTileM = f["textureTileM"].optional().number(t.textureTileM, 0.1f, 1000.0f);
  t.slopeTexture = readGroundName(f["slopeTexture"].optional(), "stone");
  t.slopeFromDeg = f["slopeFromDeg"].optional().number(t.slopeFromDeg, 0.0f, 90.0f);
  t.highTexture = readGroundName(f["highTexture"].optional(), "snow");
  t.highFromM = f["highFromM"].optional().number(t.highFromM, -kWorldM, kWorldM);
  return t;
}

RoadDescription readRoad(const Field& f) {
  RoadDescription r;
  f.allowOnly(
      {"surface", "halfWidthM", "ruts", "rutsLaneOffsetM", "edgeLines", "kerbs", "cornerGuards"});
  // Without a road section the surface stays empty, which means no band. A section that is there
  // falls back to dirt, so it gives a band even if only its width is set.
  if (f.present()) r.surface = readGroundName(f["surface"], "dirt");
  r.halfWidthM = f["halfWidthM"].optional().number(r.halfWidthM, 0.5f, 50.0f);
  r.ruts = f["ruts"].optional().flag(r.ruts);
  r.rutsLaneOffsetM = f["rutsLaneOffsetM"].optional().number(r.rutsLaneOffsetM, 0.0f, 50.0f);
  r.edgeLines = f["edgeLines"].optional().flag(r.edgeLines);
  r.kerbs = f["kerbs"].optional().flag(r.kerbs);
  // "none" and a missing field both end as an empty string, the value that stands for no guards.
  r.cornerGuards =
      f["cornerGuards"].optional().choice(std::string(), {{"none", std::string()},
                                                          {"barrier", std::string("barrier")},
                                                          {"fence", std::string("fence")},
                                                          {"tyre_wall", std::string("tyre_wall")}});
  return r;
}

// Each entry of a list up to `limit`, read by readOne(entry, its place in the list).
template <class ReadOne>
auto readList(const Field& f, std::size_t limit, ReadOne readOne) {
  // The element type is whatever readOne returns; the call inside decltype is never run.
  std::vector<decltype(readOne(f, std::size_t{0}))> list;
  // The list's size before the push is the entry's place in the file, because readOne always
  // returns an element, even for an entry with bad fields.
  for (const Field& item : itemsUpTo(f, limit)) list.push_back(readOne(item, list.size()));
  return list;
}

SurfacePatch readSurface(const Field& f, std::size_t i) {
  f.allowOnly({"name", "surface", "centreXZ", "halfSizeM", "liftM"});
  SurfacePatch p;
  // Read before the name, whose default is built from it.
  p.surface =
      f["surface"].choice(Surface::water, {{"water", Surface::water}, {"mud", Surface::mud}});
  // The number is the place among all patches, not among those of its kind: a mud patch listed
  // after one of water is mud1, not mud0.
  p.name = f["name"].optional().text(indexed(p.surface == Surface::water ? "water" : "mud", i),
                                     Empty::refused);
  // A centre that cannot be read leaves the patch in the list at the origin, unlike a corridor
  // point, which is skipped.
  p.centreXZ = readXZ(f["centreXZ"]).value_or(p.centreXZ);
  p.halfSizeM = f["halfSizeM"].optional().number(p.halfSizeM, 0.5f, 500.0f);
  p.liftM = f["liftM"].optional().number(p.liftM, 0.0f, 10.0f);
  return p;
}

Scatter readScatter(const Field& f) {
  Scatter s;
  f.allowOnly({"trees", "rocks", "seed", "nearM", "farM"});
  s.trees = countUpTo(f["trees"].optional(), s.trees, kLevelLimits.scatteredTrees);
  s.rocks = countUpTo(f["rocks"].optional(), s.rocks, kLevelLimits.scatteredRocks);
  s.seed = f["seed"].optional().integer<std::uint32_t>(s.seed, 0,
                                                       std::numeric_limits<std::uint32_t>::max());
  s.nearM = f["nearM"].optional().number(s.nearM, 0.0f, kWorldM);
  // Keeps nearM <= farM. With a nearM of 100 and no farM, the default of 72 gives way to 100.
  s.farM = f["farM"].optional().number(std::max(s.farM, s.nearM), s.nearM, kWorldM);
  return s;
}

Dressing readDressing(const Field& f) {
  Dressing d;
  f.allowOnly(
      {"bushes", "rockClusters", "fences", "signs", "checkpointFlags", "seed", "nearM", "farM"});
  // The limit holds for each kind by itself, not for their sum.
  const int most = kLevelLimits.dressingEach;
  d.bushes = countUpTo(f["bushes"].optional(), d.bushes, most);
  d.rockClusters = countUpTo(f["rockClusters"].optional(), d.rockClusters, most);
  d.fences = countUpTo(f["fences"].optional(), d.fences, most);
  d.signs = countUpTo(f["signs"].optional(), d.signs, most);
  d.checkpointFlags = f["checkpointFlags"].optional().flag(d.checkpointFlags);
  d.seed = f["seed"].optional().integer<std::uint32_t>(d.seed, 0,
                                                       std::numeric_limits<std::uint32_t>::max());
  d.nearM = f["nearM"].optional().number(d.nearM, 0.0f, kWorldM);
  // As for the scatter: a nearM of 40 without a farM raises the far default from 30 to 40.
  d.farM = f["farM"].optional().number(std::max(d.farM, d.nearM), d.nearM, kWorldM);
  return d;
}

// What differs between the lists that share readPlacement. The string views do not own their text,
// so give them literals or constants that outlive the read.
struct PlacementRules {
  std::size_t limit = 0;
  std::string_view defaultName = "";
  std::string_view defaultBehaviour = "";
  bool behaviourRequired = false;
  bool hasKind = false;
  // Used for entries that give no size of their own, so each list can have its own usual volume.
  Vec3 defaultSizeM{4.0f, 3.0f, 4.0f};
};

Placement readPlacement(const Field& f, const PlacementRules& rules, std::size_t i) {
  f.allowOnly({"name", "behaviour", "kind", "at", "headingDeg", "sizeM", "active"});
  Placement p;
  // Unnamed entries are told apart by their place: the third unnamed coin in a list of three is
  // coin2.
  p.name = f["name"].optional().text(indexed(rules.defaultName, i), Empty::refused);
  // Leaving out optional() is what makes the field required. Triggers ask for this, since they
  // have no default behaviour to fall back on.
  const Field behaviour = rules.behaviourRequired ? f["behaviour"] : f["behaviour"].optional();
  p.behaviour = behaviour.text(rules.defaultBehaviour);
  // Only props choose a kind; in the other lists it stays an empty string.
  if (rules.hasKind)
    p.kind = f["kind"].optional().choice(std::string("empty"),
                                         {{"tree", std::string("tree")},
                                          {"rock", std::string("rock")},
                                          {"box", std::string("box")},
                                          {"empty", std::string("empty")},
                                          {"bush", std::string("bush")},
                                          {"rock_cluster", std::string("rock_cluster")},
                                          {"fence", std::string("fence")},
                                          {"sign", std::string("sign")},
                                          {"flag", std::string("flag")},
                                          {"barrier", std::string("barrier")},
                                          {"tyre_wall", std::string("tyre_wall")},
                                          {"gantry", std::string("gantry")}});
  p.at = f["at"].vec3(p.at, -kWorldM, kWorldM);
  p.headingDeg = f["headingDeg"].optional().number(p.headingDeg, -360.0f, 360.0f);
  // The lower bound keeps every side above zero, so no volume or scale is flat or mirrored.
  p.sizeM = f["sizeM"].optional().vec3(rules.defaultSizeM, 0.01f, 1000.0f);
  p.active = f["active"].optional().flag(p.active);
  return p;
}

std::vector<Placement> readPlacements(const Field& f, const PlacementRules& rules) {
  // Capturing the rules by reference is fine here, as readList calls the lambda only before it
  // returns.
  return readList(f, rules.limit, [&rules](const Field& item, std::size_t i) {
    return readPlacement(item, rules, i);
  });
}

LevelCamera readCamera(const Field& f, std::size_t i) {
  f.allowOnly({"name", "at", "lookAt", "fieldOfViewDeg", "active"});
  LevelCamera c;
  // The name, the position and the point looked at are read as required fields; the angle and the
  // active flag may be left out.
  c.name = f["name"].text(indexed("camera", i), Empty::refused);
  c.at = f["at"].vec3(c.at, -kWorldM, kWorldM);
  c.lookAtWS = f["lookAt"].vec3(c.lookAtWS, -kWorldM, kWorldM);
  c.fieldOfViewDeg = f["fieldOfViewDeg"].optional().number(c.fieldOfViewDeg, 5.0f, 150.0f);
  c.active = f["active"].optional().flag(c.active);
  return c;
}

// Builds the whole level even when the document could not be read; every section then falls back,
// and the readable flag tells the caller.
LevelDescription readDescription(const plat::content::Document& document, std::string source) {
  LevelDescription level;
  level.source = std::move(source);
  const Field root = document.root();
  root.allowOnly({"name", "timeLimitMinutes", "fog", "light", "terrain", "road", "surfaces",
                  "scatter", "dressing", "spawnPoints", "route", "checkpoints", "coins", "triggers",
                  "props", "cameras"});
  // Falls back to the source, so that must be set first.
  level.name = root["name"].optional().text(level.source);
  level.timeLimitMinutes =
      root["timeLimitMinutes"].optional().number(level.timeLimitMinutes, 0.1f, 600.0f);
  level.fog = readFog(root["fog"].optional());
  level.light = readLight(root["light"].optional());
  level.terrain = readTerrain(root["terrain"].optional());
  level.road = readRoad(root["road"].optional());
  // This rule spans two sections, so it can be tested only once both the terrain and the road are
  // read.
  if (!level.road.surface.empty() && level.terrain.corridorXZ.size() < 2) {
    root["road"].warn("needs a terrain.corridor of two points or more to follow", "no road");
    // An empty surface is how the rest of the level is told there is no road; the other road
    // fields keep their values.
    level.road.surface.clear();
  }
  const LevelLimits& most = kLevelLimits;
  level.surfaces = readList(root["surfaces"].optional(), most.surfaces, readSurface);
  level.scatter = readScatter(root["scatter"].optional());
  level.dressing = readDressing(root["dressing"].optional());
  level.spawnPoints =
      readPlacements(root["spawnPoints"], {.limit = most.spawnPoints, .defaultName = "spawn"});
  level.route =
      readPlacements(root["route"].optional(), {.limit = most.route, .defaultName = "route"});
  // Entries stay in file order, which is the driving order; nothing here sorts them.
  level.checkpoints =
      readPlacements(root["checkpoints"].optional(), {.limit = most.checkpoints,
                                                      .defaultName = "checkpoint",
                                                      .defaultBehaviour = kCheckpointBehaviour,
                                                      .defaultSizeM = {12.0f, 5.0f, 2.0f}});
  level.coins = readPlacements(root["coins"].optional(), {.limit = most.coins,
                                                          .defaultName = "coin",
                                                          .defaultBehaviour = kCoinBehaviour,
                                                          .defaultSizeM = {1.5f, 1.5f, 1.5f}});
  level.triggers =
      readPlacements(root["triggers"].optional(),
                     {.limit = most.triggers, .defaultName = "trigger", .behaviourRequired = true});
  level.props = readPlacements(
      root["props"].optional(),
      {.limit = most.props, .defaultName = "prop", .hasKind = true, .defaultSizeM = {1, 1, 1}});
  level.cameras = readList(root["cameras"].optional(), most.cameras, readCamera);
  // Keeps the promise that a level has at least one spawn point, whether the list was missing or
  // empty.
  if (level.spawnPoints.empty()) {
    root["spawnPoints"].warn("must list at least one spawn point", "one at the origin");
    level.spawnPoints.push_back({.name = "spawn0"});
  }
  // Taken last, so that the count includes the warnings raised by the checks above.
  level.warnings = document.warnings();
  level.readable = document.readable();
  return level;
}

}  // namespace

LevelDescription readLevel(const std::filesystem::path& file) {
  const auto document = plat::content::Document::read(file);
  // Only the file name is kept as the source, so messages and the default level name do not show
  // the folder.
  return readDescription(document, file.filename().string());
}

LevelDescription parseLevel(std::string_view text, std::string source) {
  const auto document = plat::content::Document::parse(text, source);
  // The source is moved only now, after parse above has used it.
  return readDescription(document, std::move(source));
}

}  // namespace kit
