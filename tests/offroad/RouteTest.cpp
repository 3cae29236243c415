/*
 * Drives the vehicle into a gate, a coin and a recovery zone and checks what each does to the
 * coins, the respawn point and the route arrow. The triggers are added to the shared off-road
 * scene on every opening, and a test sets one off by moving the vehicle onto it. The controller
 * holds the state they share: the route position, the start points and the labels.
 */
#include "OffroadFixture.h"
#include "offroad/chanceCollider.h"
#include "offroad/checkpointsManger.h"
#include "offroad/coinspicker.h"

namespace offroad_test {
namespace {

// The triggers stand at x = -60, clear of the levels, which begin at x = 0, and 40 apart in z, so
// that a move sets off just the one it aims for.
class RouteTest : public OffroadTest {
 protected:
  RouteTest() {
    extra = [this](plat::Runtime&) {
      gate = &addTrigger<checkpointsManger>("gate", kGateAt).gameObject();
      // Turned a quarter about the vertical and tilted: only the turn is kept.
      gate->transform().setRotation(plat::eulerDegrees(0.0f, 90.0f, 0.0f) *
                                    plat::eulerDegrees(25.0f, 0.0f, 0.0f));
      auto& picker = addTrigger<coinspicker>("coin", kCoinAt);
      picker.coinVfx = [](plat::Runtime& rt) { return rt.createObject("coinVfx"); };
      coin = &picker.gameObject();
      addTrigger<chanceCollider>("zone", kZoneAt);
    };
  }
  int coins() { return services.store.getInt(ProgressKeys::coins); }
  // Mirrors the fixture's split: levels 8 and 9 respawn at the second start point, the rest at the
  // first.
  plat::GameObject& startPoint() {
    return lg->activeLevel > 7 ? *lg->startPoint2 : *lg->startPoint1;
  }

  static constexpr plat::Vec3 kGateAt{-60.0f, 1.0f, -20.0f};
  static constexpr plat::Vec3 kCoinAt{-60.0f, 1.0f, -60.0f};
  static constexpr plat::Vec3 kZoneAt{-60.0f, 1.0f, -100.0f};
  plat::Ref<plat::GameObject> gate, coin;
};

TEST_F(RouteTest, GatePaysAHundredMovesTheRespawnPointUprightAndAdvancesTheArrow) {
  // One level for each start point. The coins go back to 7 each time because the store outlives
  // the scene, so a single gate gives 7 + 100 = 107.
  for (int level : {3, 8}) {
    SCOPED_TRACE(level);
    services.store.setInt(ProgressKeys::coins, 7);
    openLevel(level);
    moveVehicleTo(kGateAt);
    EXPECT_EQ(coins(), 107);
    EXPECT_EQ(lg->cointextlevels[0]->text, "107");
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_EQ(lg->directionCount, 1);
    EXPECT_LT(glm::distance(startPoint().transform().position(), kGateAt + plat::kUp), 1e-4f)
        << "a start point's height above the gate";
    // The gate's quarter turn takes forward onto +x, hence forward.x near 1. Up stays vertical
    // only if the 25 degree tilt was dropped; keeping it would respawn the vehicle nose down or
    // up.
    const plat::Vec3 up = startPoint().transform().rotation() * plat::kUp;
    const plat::Vec3 forward = startPoint().transform().rotation() * plat::kForward;
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    // Leaves and comes back, so that the second visit would be a new entry if the gate were still
    // active.
    moveVehicleTo({-60.0f, 1.0f, 40.0f});
    moveVehicleTo(kGateAt);
    EXPECT_EQ(coins(), 107) << "a gate is passed once";
  }
}

TEST_F(RouteTest, CoinPaysOneAndLeavesItsEffect) {
  openLevel(0);
  moveVehicleTo(kCoinAt);
  EXPECT_EQ(coins(), 1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_NE(plat::GameObject::find("coinVfx"), nullptr);
  EXPECT_TRUE(lg->coinSound->isPlaying());
}

TEST_F(RouteTest, RecoveryZoneRespawnsAtTheLastPointAfterEachEntryKeepingTheVelocity) {
  openLevel(2);
  const plat::Vec3 spawn = startPoint().transform().position();
  // Each entry runs its own wait of about 1.5 s. With entries near 0 and 0.5 s, the first respawn
  // falls between the checks at 1.4 and 1.6 s, and the second arrives by 2.1 s.
  moveVehicleTo(kZoneAt);
  EXPECT_TRUE(lg->chancepanel->activeSelf());
  seconds(0.5);
  moveVehicleTo({-60.0f, 1.0f, -130.0f});
  moveVehicleTo(kZoneAt);  // a second entry 0.5 s later
  seconds(0.9);
  body().setKinematic(true);  // holds the vehicle so the respawn alone moves it
  seconds(0.2);
  EXPECT_FALSE(lg->chancepanel->activeSelf());
  EXPECT_LT(glm::distance(lg->player->transform().position(), spawn), 1e-3f);
  // Puts the vehicle away from the start point again; otherwise the second respawn would change
  // nothing and could not be seen.
  lg->player->transform().setPosition(kZoneAt + plat::Vec3{0.0f, 0.0f, 1.0f});
  seconds(0.5);
  EXPECT_LT(glm::distance(lg->player->transform().position(), spawn), 1e-3f)
      << "the second entry respawns too";
  body().setKinematic(false);
  body().setVelocity({0.0f, 0.0f, 5.0f});
  lg->respawnFunc();
  EXPECT_NEAR(body().velocity().z, 5.0f, 1e-3f) << "a respawn keeps the velocity";
  EXPECT_TRUE(sent("levelscene_respawncar_0"));
}

TEST_F(RouteTest, ArrowPointsAtTheCurrentTarget) {
  openLevel(1);
  plat::GameObject& arrow = *lg->player->child("arrow");
  for (int target = 0; target < 3; ++target) {
    lg->directionCount = target;
    frames(1);
    const plat::Vec3 toTarget = glm::normalize(
        lg->directionobjectslist[target]->transform().position() - arrow.transform().position());
    // Both vectors have length 1, so 0.999 allows the arrow to be off by about 2.5 degrees.
    EXPECT_GT(glm::dot(arrow.transform().forward(), toTarget), 0.999f) << target;
  }
  lg->directionCount = 9;  // past the route's end: no crash, the arrow keeps its aim
  frames(1);
}

}  // namespace
}  // namespace offroad_test
