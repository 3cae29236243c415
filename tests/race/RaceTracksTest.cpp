// Every shipped track raced headless: the opponent alone finishes well inside
// the race time, so a player who does nothing loses, and the autopilot with
// the default race vehicle beats each opponent, by less than a fifth of the
// race time. Both keep wholly to the road all the way, past its corner guards.
#include <algorithm>
#include <cstdio>

#include "platform/automation/autopilot.h"
#include "platform/core/assets.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/computer_driver.h"
#include "race/racingfinishtrigger.h"
#include "race/racinggamemanager.h"
#include "scenes/kit/corridor_path.h"
#include "scenes/kit/level_check.h"
#include "scenes/kit/level_file.h"
#include "scenes/race_scene.h"
#include "shell/ProgressKeys.h"
#include "tests/analytics/scripted_services.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDefaultRaceVehicle = 8;
constexpr double kFrameSeconds = 1.0 / 30;
constexpr float kCarHalfWidthM = 1.2f;

struct RaceTimes {
  double limit = 0.0;    // the race time, seconds
  double player = -1.0;  // when each car crossed the line; -1: never
  double opponent = -1.0;
  float playerOffRoadM = 0.0f;  // the farthest each car strayed from the road's centre line
  float opponentOffRoadM = 0.0f;
};

plat::Vec2 flat(const plat::GameObject& car) {
  const plat::Vec3 p = car.transform().position();
  return {p.x, p.z};
}

class RaceTracksTest : public ::testing::TestWithParam<int> {
 protected:
  RaceTracksTest() {
    services.handTo(runtime);
    runtime.registerScene(3, "race", buildRaceScene);
  }

  // Crossing: past the finish line's plane, within its width.
  static bool across(const plat::GameObject& car, const plat::Transform& line) {
    const plat::Vec3 d = car.transform().position() - line.position();
    return glm::dot(d, line.forward()) > 0.0f && glm::length(plat::Vec2{d.x, d.z}) < 20.0f;
  }

  RaceTimes race(int track, int opponent, bool autopilot) {
    services.store.setInt(ProgressKeys::racelevel, track);
    services.store.setInt(ProgressKeys::car, kDefaultRaceVehicle);
    plat::App::seedRandom(0);
    runtime.openScene(3);
    auto* rm = racinggamemanager::instance.get();
    const plat::Transform& line = runtime.findObjectOfType<racingfinishtrigger>()->transform();
    RaceTimes times;
    const kit::LevelDescription file =
        kit::readLevel(plat::assetPath("tracks/track" + std::to_string(track) + ".json"));
    const kit::CorridorPath path(file.terrain.corridorXZ);
    roadHalfWidthM = file.road.halfWidthM;
    for (int i = 0; i < 2000 && !(rm->istime && rm->AI); ++i) runtime.frame(kFrameSeconds);
    forceOpponent(*rm, opponent);
    times.limit = rm->currentTime;
    if (autopilot) plat::automation::findAutopilot(runtime)->setAutopilot(true);
    double t = 0.0;
    while (t < times.limit + 5.0 && (times.opponent < 0.0 || (autopilot && times.player < 0.0))) {
      runtime.frame(kFrameSeconds);
      t += kFrameSeconds;
      if (times.player < 0.0 && across(*rm->player, line)) times.player = t;
      if (times.opponent < 0.0 && across(*rm->AI, line)) times.opponent = t;
      if (autopilot && times.player < 0.0)
        times.playerOffRoadM = std::max(times.playerOffRoadM, path.distanceFrom(flat(*rm->player)));
      if (times.opponent < 0.0)
        times.opponentOffRoadM = std::max(times.opponentOffRoadM, path.distanceFrom(flat(*rm->AI)));
    }
    return times;
  }

  // The versus screen picks at random; the test races each opponent in turn.
  void forceOpponent(racinggamemanager& rm, int opponent) {
    const plat::Vec3 at = rm.AI->transform().position();
    const plat::Quat facing = rm.AI->transform().rotation();
    runtime.destroy(*rm.AI);
    rm.AI = runtime.instantiate(rm.enemycars.at(static_cast<std::size_t>(opponent)), at, facing);
    rm.AI->getBehaviour<plat::ComputerDriver>()->setEnabled(true);
  }

  // The widest a car's centre may stray and all of it still be on the road.
  float onRoadM() const { return roadHalfWidthM - kCarHalfWidthM; }

  float roadHalfWidthM = 0.0f;
  ScriptedServices services;
  plat::Runtime runtime;
  plat::PhysicsWorld world{runtime};
};

// The gentlest opponent is the slowest, so it shows a player who does nothing
// loses to all of them; the autopilot races each in turn.
TEST_P(RaceTracksTest, TheOpponentFinishesAloneAndTheAutopilotWinsNarrowly) {
  registerRaceOperations();
  const int track = GetParam();
  const RaceTimes alone = race(track, 0, false);
  std::printf("track %d: race time %.0f s, gentlest opponent alone %.1f s, %.1f m off centre\n",
              track, alone.limit, alone.opponent, alone.opponentOffRoadM);
  ASSERT_GT(alone.opponent, 0.0);
  EXPECT_LT(alone.opponentOffRoadM, onRoadM()) << "the opponent keeps to the road";
  EXPECT_LT(alone.opponent, 0.85 * alone.limit);
  for (int opponent = 0; opponent < racinggamemanager::kOpponents; ++opponent) {
    SCOPED_TRACE("opponent " + std::to_string(opponent));
    const RaceTimes raced = race(track, opponent, true);
    std::printf(
        "track %d opponent %d: autopilot %.1f s against %.1f s, margin %.0f %% of the race time, "
        "%.1f and %.1f m off centre\n",
        track, opponent, raced.player, raced.opponent,
        100.0 * (raced.opponent - raced.player) / raced.limit, raced.playerOffRoadM,
        raced.opponentOffRoadM);
    ASSERT_GT(raced.player, 0.0);
    ASSERT_GT(raced.opponent, 0.0);
    EXPECT_LT(raced.player, raced.opponent);
    EXPECT_LT(raced.opponent - raced.player, 0.2 * raced.limit);
    EXPECT_LT(raced.playerOffRoadM, onRoadM()) << "the autopilot keeps to the road";
    EXPECT_LT(raced.opponentOffRoadM, onRoadM()) << "the opponent keeps to the road";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, RaceTracksTest, ::testing::Range(0, 10));

// A track read from an empty folder is the plain one: the opponent has a route
// to the line, and the autopilot gets there too.
class PlainTrackTest : public RaceTracksTest {};

TEST_P(PlainTrackTest, OpponentAndAutopilotFinishThePlainTrackPlayedForAMissingFile) {
  registerRaceOperations();
  test_support::TempFolder empty;
  kit::LevelFolder folder{empty.path()};
  runtime.services().provide(folder);
  const RaceTimes alone = race(GetParam(), 0, false);
  EXPECT_GT(alone.opponent, 0.0);
  EXPECT_LT(alone.opponent, alone.limit);
  const RaceTimes raced = race(GetParam(), 0, true);
  EXPECT_GT(raced.player, 0.0);
  EXPECT_LT(raced.player, raced.limit);
  std::printf("plain track %d: opponent alone %.1f s, autopilot %.1f s of %.0f s\n", GetParam(),
              alone.opponent, raced.player, raced.limit);
  runtime.services().withdraw(folder);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, PlainTrackTest, ::testing::Values(0, 9));

}  // namespace
