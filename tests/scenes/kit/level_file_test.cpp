// Level files: a small fixture read field by field and built into a scene,
// and bad files, each of which warns (naming the file and the field) and
// falls back to something a scene can still be built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/level_file.h"

namespace {

using namespace plat;
using namespace kit;

// The fixture is found beside this source through __FILE__, so the source tree must still be in
// place when the test runs, not only when it is built.
const std::filesystem::path kFixture =
    std::filesystem::path(__FILE__).parent_path() / "small_level.json";

// The mark is a Log::count() taken before the work under test. Lines of other levels are skipped,
// so a size check on the result counts warnings alone, in the order they were logged.
std::vector<std::string> warningsSince(std::size_t mark) {
  std::vector<std::string> texts;
  for (const auto& line : Log::linesSince(mark))
    if (line.level == LogLevel::warning) texts.push_back(line.text);
  return texts;
}

// gtest makes a fresh fixture for each TEST_F, so objects built by one test can't be found by name
// in another. Within one test the runtime is shared, which matters where levels are built in a
// loop.
class LevelFileTest : public ::testing::Test {
 protected:
  // These tests provoke warnings on purpose. The echo level only holds back what is echoed:
  // linesSince() still returns the warnings, and the checks depend on that. The setting belongs to
  // Log, not to the fixture, and isn't put back afterwards.
  LevelFileTest() { Log::setEchoLevel(LogLevel::error); }
  Runtime runtime;
  // Must stay declared after the runtime: members are constructed in order of declaration, and the
  // world takes the runtime in its constructor. Destruction runs in reverse, so the world goes
  // first.
  PhysicsWorld world{runtime, PhysicsSettings{}};
};

TEST_F(LevelFileTest, FixtureReadsEveryKindOfEntryWithoutAWarning) {
  const std::size_t mark = Log::count();
  const LevelDescription level = readLevel(kFixture);
  // The streamed part is evaluated only when the check fails, and then there is at least one
  // warning, so front() is never called on an empty list.
  EXPECT_TRUE(warningsSince(mark).empty()) << warningsSince(mark).front();
  EXPECT_EQ(level.warnings, 0u);
  // The source is the file's name without its folder. It is also the prefix of each warning about
  // the level, as the build test below expects.
  EXPECT_EQ(level.source, "small_level.json");
  EXPECT_EQ(level.name, "Fixture Hills");
  EXPECT_FLOAT_EQ(level.timeLimitMinutes, 2.5f);
  EXPECT_FLOAT_EQ(level.fog.endM, 120.0f);
  // Exact equality holds here because a vector along one axis is made a unit vector without
  // rounding. A slanted direction in the fixture would need a tolerance.
  EXPECT_EQ(level.light.sunDirectionWS, Vec3(0.0f, -1.0f, 0.0f)) << "made a unit vector";
  EXPECT_FLOAT_EQ(level.light.sunColor.r, 1.2f);
  EXPECT_FLOAT_EQ(level.light.groundAmbient.b, 0.2f);
  EXPECT_FLOAT_EQ(level.light.zenith.b, 0.9f);
  // One height per grid point, so this is columns times rows. A list of any other length is
  // refused whole, as the 3 by 3 grid with three heights shows among the bad files.
  EXPECT_EQ(level.terrain.heightsM.size(), 20u);
  EXPECT_EQ(level.terrain.texture, "mud");
  EXPECT_EQ(level.terrain.slopeTexture, "stone");
  EXPECT_FLOAT_EQ(level.terrain.slopeFromDeg, 30.0f);
  EXPECT_EQ(level.terrain.highTexture, "snow");
  EXPECT_FLOAT_EQ(level.terrain.highFromM, 3.0f);
  EXPECT_EQ(level.road.surface, "gravel");
  EXPECT_FLOAT_EQ(level.road.halfWidthM, 2.5f);
  EXPECT_TRUE(level.road.ruts);
  EXPECT_FLOAT_EQ(level.road.rutsLaneOffsetM, 1.0f);
  EXPECT_TRUE(level.road.edgeLines);
  EXPECT_TRUE(level.road.kerbs);
  EXPECT_EQ(level.road.cornerGuards, "tyre_wall");
  EXPECT_EQ(level.dressing.bushes, 4);
  EXPECT_EQ(level.dressing.rockClusters, 2);
  EXPECT_EQ(level.dressing.fences, 1);
  EXPECT_EQ(level.dressing.signs, 1);
  EXPECT_TRUE(level.dressing.checkpointFlags);
  EXPECT_FLOAT_EQ(level.dressing.farM, 9.0f);
  // Sizes are asserted, not just expected, wherever an index follows: a failed ASSERT leaves the
  // test before an element that isn't there is read.
  ASSERT_EQ(level.surfaces.size(), 1u);
  EXPECT_EQ(level.surfaces[0].surface, Surface::water);
  EXPECT_EQ(level.scatter.trees, 3);

  ASSERT_EQ(level.spawnPoints.size(), 2u);
  EXPECT_EQ(level.spawnPoints[0].name, "startPoint1");
  EXPECT_FLOAT_EQ(level.spawnPoints[0].headingDeg, 90.0f);
  ASSERT_EQ(level.route.size(), 2u);
  EXPECT_EQ(level.route[0].name, "route0") << "unnamed entries are named by list and place";
  EXPECT_EQ(level.route[1].name, "finishTarget");
  ASSERT_EQ(level.checkpoints.size(), 1u);
  EXPECT_EQ(level.checkpoints[0].behaviour, kCheckpointBehaviour);
  ASSERT_EQ(level.coins.size(), 2u);
  EXPECT_EQ(level.coins[1].behaviour, kCoinBehaviour);
  // An inactive entry is read like the others and keeps its place in the list. The builder then
  // makes its object switched off instead of dropping it, which the next test checks.
  EXPECT_FALSE(level.coins[1].active);
  ASSERT_EQ(level.triggers.size(), 2u);
  EXPECT_EQ(level.triggers[1].behaviour, "chanceCollider");
  ASSERT_EQ(level.props.size(), 5u);
  EXPECT_EQ(level.props[1].kind, "rock");
  EXPECT_EQ(level.props[3].kind, "gantry");
  ASSERT_EQ(level.cameras.size(), 1u);
  EXPECT_FALSE(level.cameras[0].active);
}

TEST_F(LevelFileTest, BuiltLevelPlacesEverythingOnTheGroundAndAttachesNamedBehaviours) {
  const LevelDescription level = readLevel(kFixture);
  // The callbacks hold a reference to this list, so it has to outlive every call that buildLevel
  // makes to them.
  std::vector<std::string> attached;
  LevelBehaviours behaviours;
  // chanceCollider, which triggers[1] of the fixture asks for, is not registered here. That one
  // entry therefore takes the path for an unknown behaviour and gives the single warning expected
  // below.
  for (const char* name : {kCheckpointBehaviour, kCoinBehaviour, "mudscreen"})
    behaviours.add(name, [&attached](GameObject& object, const Placement& p) {
      attached.push_back(object.name() + ":" + p.behaviour);
    });
  // Taken after readLevel, so only what the builder itself logs is counted.
  const std::size_t mark = Log::count();
  const BuiltLevel built = buildLevel(runtime, level, behaviours);

  EXPECT_EQ(built.root->name(), "Fixture Hills");
  // The callbacks record in call order, so this also fixes the order of building: checkpoints,
  // then coins, then triggers. Both coins appear although one is inactive, so a behaviour is
  // attached whether or not its object is switched on.
  EXPECT_EQ(attached,
            (std::vector<std::string>{"checkpoint0:checkpointsManger", "coin0:coinspicker",
                                      "coin1:coinspicker", "mud1:mudscreen"}));
  const auto warnings = warningsSince(mark);
  ASSERT_EQ(warnings.size(), 1u) << "the scene has no chanceCollider";
  // A warning gives the file, the field's path with indices from 0, and the value as read, which
  // is enough to find the entry in the file.
  EXPECT_NE(warnings[0].find("small_level.json: triggers[1].behaviour is \"chanceCollider\""),
            std::string::npos)
      << warnings[0];
  ASSERT_EQ(built.triggers.size(), 2u) << "an unknown behaviour still leaves its volume";

  // The centre of the hand-made grid is 3 m up (between rows of 2 m and 4 m).
  EXPECT_NEAR(built.ground.heightAt(0.0f, 0.0f), 3.0f, 1e-4f);
  const GameObject& gate = *built.checkpoints.at(0);
  // The gate's origin lies on the ground, at the same 3 m that heightAt gave for the centre of the
  // grid.
  EXPECT_NEAR(gate.transform().position().y, 3.0f, 1e-4f);
  const auto* volume = gate.getBehaviour<Collider>();
  ASSERT_NE(volume, nullptr);
  // Cars have to drive through a gate, so its volume must be a trigger. An ordinary collider of
  // the same size would block the road.
  EXPECT_TRUE(volume->settings().isTrigger);
  GameObject* start = built.spawnPoint("startPoint1");
  ASSERT_NE(start, nullptr);
  // The spawn point stands 1 m above whatever ground is under it. Asking heightAt keeps the
  // expectation right if the fixture's heights change.
  EXPECT_NEAR(start->transform().position().y, built.ground.heightAt(-10.0f, -10.0f) + 1.0f, 1e-4f);
  // The dot product of two unit vectors is 1 only when they point the same way. A tolerance of
  // 1e-4 lets the heading be off by about 0.8 degrees.
  EXPECT_NEAR(glm::dot(start->transform().forward(), Vec3{1, 0, 0}), 1.0f, 1e-4f)
      << "heading 90 faces +x";
  // An unknown name gives null and not some other spawn point, so callers have to check the
  // result.
  EXPECT_EQ(built.spawnPoint("nowhere"), nullptr);
  ASSERT_EQ(built.route.size(), 2u);
  EXPECT_EQ(built.route[1]->name(), "finishTarget");

  EXPECT_FALSE(built.coins[1]->activeSelf());
  EXPECT_FALSE(runtime.find("fallingtree1") == nullptr);
  EXPECT_EQ(runtime.find("fallingStone"), nullptr) << "inactive until its event";
  EXPECT_NE(runtime.find("crate")->getBehaviour<Collider>(), nullptr);
  EXPECT_NE(runtime.find("wall")->getBehaviour<Collider>(), nullptr) << "a barrier stops a car";
  EXPECT_EQ(runtime.find("startGantry")->getBehaviour<Collider>(), nullptr)
      << "a gantry spans the road";
  EXPECT_NE(runtime.find("Kerbs")->getBehaviour<MeshRenderer>(), nullptr);
  const GameObject* guards = runtime.find("CornerGuards");
  ASSERT_NE(guards, nullptr);
  // Guards may include children without a collider, so the test asks for at least one solid child
  // instead of requiring it of each.
  int solidGuards = 0;
  for (const auto& child : guards->children())
    solidGuards += child->getBehaviour<Collider>() ? 1 : 0;
  EXPECT_GT(solidGuards, 0);
  EXPECT_NE(runtime.find("Dressing"), nullptr);
  ASSERT_EQ(built.cameras.size(), 1u);
  EXPECT_FALSE(built.cameras[0]->activeSelf());
  EXPECT_NE(built.cameras[0]->getBehaviour<Camera>(), nullptr);
  EXPECT_NE(runtime.find("pond")->getBehaviour<MeshRenderer>(), nullptr);
  EXPECT_NE(runtime.find("Terrain")->getBehaviour<Collider>(), nullptr);
}

// One row of the table below: a whole file's text, what must be said about it, and what must be
// left in the level afterwards.
struct BadFile {
  const char* name;
  // Owned text, not a pointer: most rows are put together by the level() helper, whose temporary
  // string would be gone before the loop reads it.
  std::string text;
  const char* warning;  // a part of the expected warning
  // Returns void so that it may use ASSERT macros. A failed ASSERT inside leaves only this check,
  // and the loop goes on.
  std::function<void(const LevelDescription&)> check;
};

TEST_F(LevelFileTest, BadFilesWarnAndFallBack) {
  // A level without a spawn point warns about that on its own. Adding a valid one leaves the bad
  // field as the only thing to warn about.
  const char* oneSpawn = R"("spawnPoints": [{ "at": [0, 0, 0] }])";
  // Wraps fields into a complete file. For "timeLimitMinutes": -4 the result is {
  // "timeLimitMinutes": -4, "spawnPoints": [{ "at": [0, 0, 0] }] }. The comma is left out when
  // there are no fields, since JSON allows none before the first one.
  const auto level = [&](const std::string& fields) {
    return "{ " + fields + (fields.empty() ? "" : ", ") + oneSpawn + " }";
  };
  // Three kinds of fallback appear here. A bad value gives way to the default (a time limit of -4
  // becomes 3 minutes), a bad entry is dropped (one corridor point of two remains), and too large
  // a count is cut to its limit (1000000 bushes become 2000). The numbers repeat the level's
  // defaults, so changing a default means changing its row.
  const std::vector<BadFile> cases = {
      {"not JSON", R"({ "spawnPoints": [ )", "bad.json",
       [](const LevelDescription& l) {
         // Even text that can't be parsed must leave one spawn point, at the origin, or a scene
         // would have nowhere to put the player.
         ASSERT_EQ(l.spawnPoints.size(), 1u);
         EXPECT_EQ(l.spawnPoints[0].at, Vec3(0.0f));
       }},
      {"time limit of the wrong type", level(R"("timeLimitMinutes": "long")"),
       "timeLimitMinutes is \"long\"",
       [](const LevelDescription& l) { EXPECT_FLOAT_EQ(l.timeLimitMinutes, 3.0f); }},
      {"time limit out of range", level(R"("timeLimitMinutes": -4)"), "timeLimitMinutes is -4",
       [](const LevelDescription& l) { EXPECT_FLOAT_EQ(l.timeLimitMinutes, 3.0f); }},
      {"no spawn point", R"({ "spawnPoints": [] })", "spawnPoints",
       [](const LevelDescription& l) { EXPECT_EQ(l.spawnPoints.size(), 1u); }},
      {"a trigger without its behaviour", level(R"("triggers": [{ "at": [1, 0, 1] }])"),
       "triggers[0].behaviour is missing",
       [](const LevelDescription& l) { EXPECT_EQ(l.triggers.at(0).behaviour, ""); }},
      {"heights that do not fill the grid",
       level(R"("terrain": { "columns": 3, "rows": 3, "heightsM": [1, 2, 3] })"),
       "terrain.heightsM",
       [](const LevelDescription& l) { EXPECT_TRUE(l.terrain.heightsM.empty()); }},
      {"a corridor point of three numbers",
       level(R"("terrain": { "corridor": [[0, 0], [1, 2, 3]] })"), "terrain.corridor[1]",
       [](const LevelDescription& l) { EXPECT_EQ(l.terrain.corridorXZ.size(), 1u); }},
      {"a ground that is not one of the grounds", level(R"("terrain": { "texture": "checker" })"),
       "terrain.texture is \"checker\": must be one of \"grass\"",
       [](const LevelDescription& l) { EXPECT_EQ(l.terrain.texture, "grass"); }},
      {"a slope out of range", level(R"("terrain": { "slopeFromDeg": 120 })"),
       "terrain.slopeFromDeg is 120",
       [](const LevelDescription& l) { EXPECT_FLOAT_EQ(l.terrain.slopeFromDeg, 24.0f); }},
      {"a road of an unknown surface",
       level(R"("terrain": { "corridor": [[0, 0], [0, 9]] }, "road": { "surface": "lava" })"),
       "road.surface is \"lava\"",
       [](const LevelDescription& l) { EXPECT_EQ(l.road.surface, "dirt"); }},
      {"a road too wide",
       level(R"("terrain": { "corridor": [[0, 0], [0, 9]] },)"
             R"( "road": { "surface": "gravel", "halfWidthM": 99 })"),
       "road.halfWidthM is 99",
       [](const LevelDescription& l) { EXPECT_FLOAT_EQ(l.road.halfWidthM, 4.0f); }},
      {"a road without a corridor", level(R"("road": { "surface": "gravel" })"),
       "road is {\"surface\":\"gravel\"}: needs a terrain.corridor",
       [](const LevelDescription& l) { EXPECT_TRUE(l.road.surface.empty()); }},
      {"ruts that are not a flag",
       level(
           R"("terrain": { "corridor": [[0, 0], [0, 9]] }, "road": { "surface": "mud", "ruts": 1 })"),
       "road.ruts is 1", [](const LevelDescription& l) { EXPECT_FALSE(l.road.ruts); }},
      {"corner guards that are no guard",
       level(R"("terrain": { "corridor": [[0, 0], [0, 9]] },)"
             R"( "road": { "surface": "asphalt", "cornerGuards": "wall" })"),
       "road.cornerGuards is \"wall\"",
       [](const LevelDescription& l) { EXPECT_TRUE(l.road.cornerGuards.empty()); }},
      {"kerbs that are not a flag",
       level(R"("terrain": { "corridor": [[0, 0], [0, 9]] },)"
             R"( "road": { "surface": "asphalt", "kerbs": "yes" })"),
       "road.kerbs is \"yes\"", [](const LevelDescription& l) { EXPECT_FALSE(l.road.kerbs); }},
      {"too many bushes", level(R"("dressing": { "bushes": 1000000 })"),
       "dressing.bushes is 1000000: is more than the 2000",
       [](const LevelDescription& l) { EXPECT_EQ(l.dressing.bushes, 2000); }},
      {"a count that is no whole number", level(R"("dressing": { "signs": 2.5 })"),
       "dressing.signs is 2.5", [](const LevelDescription& l) { EXPECT_EQ(l.dressing.signs, 0); }},
      {"dressing nearer than it is far", level(R"("dressing": { "nearM": 20, "farM": 5 })"),
       "dressing.farM is 5",
       [](const LevelDescription& l) { EXPECT_FLOAT_EQ(l.dressing.farM, 30.0f); }},
      {"a misspelt dressing field", level(R"("dressing": { "bush": 3 })"), "dressing.bush is 3",
       [](const LevelDescription& l) { EXPECT_EQ(l.dressing.bushes, 0); }},
      {"a position out of range", level(R"("coins": [{ "at": [1e9, 0, 0] }])"), "coins[0].at",
       [](const LevelDescription& l) { EXPECT_EQ(l.coins.at(0).at, Vec3(0.0f)); }},
      {"an unknown prop kind", level(R"("props": [{ "kind": "castle", "at": [0, 0, 0] }])"),
       "props[0].kind is \"castle\"",
       [](const LevelDescription& l) { EXPECT_EQ(l.props.at(0).kind, "empty"); }},
      {"a sun shining up from below the ground", level(R"("light": { "sunDirection": [0, 1, 0] })"),
       "light.sunDirection is [0,1,0]: must point down from the sky",
       [](const LevelDescription& l) {
         // Compared with a default-constructed LevelLight, so this row follows the default
         // direction if it is changed.
         EXPECT_EQ(l.light.sunDirectionWS, LevelLight{}.sunDirectionWS);
       }},
      {"a sun on the horizon", level(R"("light": { "sunDirection": [1, 0, 0] })"),
       "light.sunDirection",
       [](const LevelDescription& l) {
         // A level direction has y = 0. It is refused like one pointing up, so the sun has to be
         // truly above the horizon.
         EXPECT_EQ(l.light.sunDirectionWS, LevelLight{}.sunDirectionWS);
       }},
      {"an ambient colour out of range", level(R"("light": { "skyAmbient": [2, 0, 0] })"),
       "light.skyAmbient is [2,0,0]",
       [](const LevelDescription& l) {
         // The range is narrower than the sun's: a red of 2 is refused here, while the fixture's
         // sun colour of 1.2 is read without a warning.
         EXPECT_EQ(l.light.skyAmbient.r, LevelLight{}.skyAmbient.r);
       }},
      {"a misspelt light field", level(R"("light": { "sunColour": [1, 1, 1] })"), "light.sunColour",
       [](const LevelDescription& l) { EXPECT_EQ(l.light.sunColor.g, LevelLight{}.sunColor.g); }},
      {"a misspelt field", level(R"("routes": [])"), "routes is []: is not a known field",
       [](const LevelDescription& l) { EXPECT_TRUE(l.route.empty()); }},
  };
  for (const BadFile& bad : cases) {
    SCOPED_TRACE(bad.name);
    // A new mark for each row keeps out warnings from earlier rows, including those logged while
    // their levels were built.
    const std::size_t mark = Log::count();
    const LevelDescription l = parseLevel(bad.text, "bad.json");
    const auto warnings = warningsSince(mark);
    // An ASSERT directly in the loop ends the whole test. It is needed because the failure message
    // further down takes the first warning.
    ASSERT_FALSE(warnings.empty());
    EXPECT_GT(l.warnings, 0u);
    // A file may give several warnings, and one match is enough. The same line must hold the
    // expected text and begin with the file's name: rfind with position 0 can match only at the
    // start, so it serves as a prefix test.
    bool found = false;
    for (const auto& w : warnings)
      found = found || (w.find(bad.warning) != std::string::npos && w.rfind("bad.json", 0) == 0);
    EXPECT_TRUE(found) << warnings.front();
    bad.check(l);
    // Built without behaviours and into the runtime shared by all rows. The result isn't looked
    // at; the point is that building completes on fallback values.
    buildLevel(runtime, l);  // whatever was read still builds
  }
}

TEST_F(LevelFileTest, MissingFileWarnsOnceAndGivesAPlainLevel) {
  const std::size_t mark = Log::count();
  const LevelDescription level = readLevel("no-such-folder/level9.json");
  const auto warnings = warningsSince(mark);
  // Exactly one: the default level that stands in for the file must not add a second warning about
  // its lack of spawn points.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("level9.json"), std::string::npos);
  ASSERT_EQ(level.spawnPoints.size(), 1u);
  const BuiltLevel built = buildLevel(runtime, level);
  EXPECT_TRUE(built.root);
  EXPECT_NE(runtime.find("Terrain"), nullptr);
  EXPECT_EQ(built.spawnPoints.size(), 1u);
}

// Entries past a kind's limit are left out with one warning saying how many.
TEST_F(LevelFileTest, ListsPastTheirLimitKeepTheLimitAndWarnOnce) {
  struct Limited {
    const char* field;
    // A valid entry of its kind, repeated to fill the list. Were it faulty, each copy could add a
    // warning and hide the one about the length.
    const char* entry;
    std::size_t limit;
    std::function<std::size_t(const LevelDescription&)> kept;
  };
  // The limits come from the code under test, so the lists grow with them and no number has to be
  // kept in step here.
  const LevelLimits& most = kLevelLimits;
  const char* at = R"({ "at": [1, 0, 1] })";
  const std::vector<Limited> cases = {
      {"spawnPoints", at, most.spawnPoints, [](const auto& l) { return l.spawnPoints.size(); }},
      {"route", at, most.route, [](const auto& l) { return l.route.size(); }},
      {"checkpoints", at, most.checkpoints, [](const auto& l) { return l.checkpoints.size(); }},
      {"coins", at, most.coins, [](const auto& l) { return l.coins.size(); }},
      {"triggers", R"({ "at": [1, 0, 1], "behaviour": "mudscreen" })", most.triggers,
       [](const auto& l) { return l.triggers.size(); }},
      {"props", R"({ "at": [1, 0, 1], "kind": "rock" })", most.props,
       [](const auto& l) { return l.props.size(); }},
      {"surfaces", R"({ "surface": "mud", "centreXZ": [0, 0] })", most.surfaces,
       [](const auto& l) { return l.surfaces.size(); }},
      {"cameras", R"({ "name": "c", "at": [0, 5, 0], "lookAt": [0, 0, 9] })", most.cameras,
       [](const auto& l) { return l.cameras.size(); }},
  };
  constexpr std::size_t kOver = 7;
  for (const Limited& c : cases) {
    SCOPED_TRACE(c.field);
    std::string list;
    // The comma goes before each entry but the first. The entry is made a std::string because two
    // character pointers can't be added.
    for (std::size_t i = 0; i < c.limit + kOver; ++i) list += (i ? "," : "") + std::string(c.entry);
    std::string text = "{ \"" + std::string(c.field) + "\": [" + list + "]";
    // The other lists need a spawn point beside them to avoid a second warning. The spawnPoints
    // row brings its own, and another key of that name would clash with it. The std::string makes
    // this a comparison of text, not of pointers.
    if (std::string(c.field) != "spawnPoints") text += R"(, "spawnPoints": [{ "at": [0, 0, 0] }])";
    const std::size_t mark = Log::count();
    const LevelDescription level = parseLevel(text + " }", "big.json");
    EXPECT_EQ(c.kept(level), c.limit);
    const auto warnings = warningsSince(mark);
    // Seven entries too many still give one warning, so a huge list can't flood the log.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("big.json: " + std::string(c.field) + " is ", 0), 0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find("the first " + std::to_string(c.limit) + " are kept, " +
                               std::to_string(kOver) + " left out"),
              std::string::npos)
        << warnings[0];
  }
}

TEST_F(LevelFileTest, CountsAndCorridorPastTheirLimitKeepTheLimitAndWarnOnce) {
  std::string corridor;
  // One point more than is allowed. The remainder keeps z between 0 and 99 however high the limit
  // is, so no point is refused for its position, and neighbouring points always differ.
  for (std::size_t i = 0; i < kLevelLimits.corridorPoints + 1; ++i)
    corridor += (i ? ",[0," : "[0,") + std::to_string(i % 100) + "]";
  // Trees exceed their limit by 500 and rocks stay under theirs, which shows that cutting one
  // count leaves the other alone.
  const std::string text = R"({ "spawnPoints": [{ "at": [0, 0, 0] }], "terrain": { "corridor": [)" +
                           corridor + R"(] }, "scatter": { "trees": 2500, "rocks": 40 } })";
  const std::size_t mark = Log::count();
  const LevelDescription level = parseLevel(text, "big.json");
  EXPECT_EQ(level.terrain.corridorXZ.size(), kLevelLimits.corridorPoints);
  EXPECT_EQ(level.scatter.trees, kLevelLimits.scatteredTrees);
  EXPECT_EQ(level.scatter.rocks, 40);
  const auto warnings = warningsSince(mark);
  // The checks below index the warnings, so they rely on the terrain being reported before the
  // scatter.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("terrain.corridor is "), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("1 left out"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("scatter.trees is 2500: is more than the 2000"), std::string::npos)
      << warnings[1];
  EXPECT_NE(warnings[1].find("500 left out"), std::string::npos) << warnings[1];
}

}  // namespace
