// The level reader on thousands of hostile variants of the small fixture:
// none may crash, every warning names the file, and what was read builds.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/level_file.h"
#include "tests/support/json_mutations.h"

namespace {

using namespace kit;

// False if a component is NaN or infinite.
bool finite(plat::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Gives the first reason a level could not be built, or the name of the entry with a bad number;
// an empty string means usable.
std::string unusable(const LevelDescription& l) {
  if (l.spawnPoints.empty()) return "no spawn point";
  // Written as a negated comparison because every comparison with NaN is false, so NaN is refused
  // along with zero and negatives. Infinity passes that part and needs isfinite.
  if (!(l.timeLimitMinutes > 0.0f) || !std::isfinite(l.timeLimitMinutes)) return "time limit";
  const plat::TerrainSettings& g = l.terrain.generator;
  if (g.columns < 2 || g.rows < 2 || !(g.cellSizeM > 0.0f)) return "terrain size";
  // No heights at all is allowed; otherwise there must be one per grid point, so 3 columns by 4
  // rows need exactly 12.
  if (!l.terrain.heightsM.empty() &&
      l.terrain.heightsM.size() != static_cast<std::size_t>(g.columns) * g.rows)
    return "heights";
  for (const auto* list :
       {&l.spawnPoints, &l.route, &l.checkpoints, &l.coins, &l.triggers, &l.props})
    for (const Placement& p : *list)
      if (!finite(p.at) || !finite(p.sizeM) || !std::isfinite(p.headingDeg)) return p.name;
  for (const LevelCamera& c : l.cameras)
    if (!finite(c.at) || !finite(c.lookAtWS) || !std::isfinite(c.fieldOfViewDeg)) return c.name;
  return "";
}

TEST(LevelFileMutationTest, EveryMutatedFileReadsIntoALevelThatBuildsAndNamesTheFile) {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "small_level.json");
  test_support::JsonMutations mutations(std::string(std::istreambuf_iterator<char>(in), {}), 7);
  int spoiled = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string text = mutations.next();
    // Emptied for each variant, so that linesSince(0) below returns just what this parse logged
    // and can be matched against its own warning count.
    plat::Log::clear();
    const LevelDescription level = parseLevel(text, "small_level.json");
    const auto lines = plat::Log::linesSince(0);
    ASSERT_EQ(level.warnings, lines.size()) << "variant " << i;
    for (const plat::LogLine& line : lines)
      ASSERT_EQ(line.text.rfind("small_level.json: ", 0), 0u)
          << "variant " << i << ": " << line.text;
    // Counts variants that drew at least one warning, however many lines each logged.
    spoiled += lines.empty() ? 0 : 1;
    ASSERT_EQ(unusable(level), "") << "variant " << i;
    // Building costs more than parsing, so only every 40th variant is built, 50 of the 2000, each
    // in a fresh runtime and world that carry nothing over.
    if (i % 40 == 0) {
      plat::Runtime runtime;
      plat::PhysicsWorld world{runtime, plat::PhysicsSettings{}};
      EXPECT_TRUE(buildLevel(runtime, level).root) << "variant " << i;
    }
  }
  EXPECT_GT(spoiled, 1000) << "most variants must be ones the reader has to refuse";
}

}  // namespace
