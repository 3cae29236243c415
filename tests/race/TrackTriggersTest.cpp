/*
 * Moves cars through the track's trigger zones and checks what these do to them. The constructor
 * sets the hook that adds five triggers, then opens race 0 and waits for the timer, so a test
 * begins with a running race. Tests carry cars from zone to zone with moveTo and read the effect
 * from the car's body, the start point, the overlays or the log.
 */
#include "RaceFixture.h"
#include "platform/core/log.h"
#include "race/AIBrakeZone.h"
#include "race/racecheckpoints.h"
#include "race/racewaterscreentrigger.h"
#include "race/racingcarstoptrigger.h"
#include "shell/muidparticles.h"

namespace race_test {
namespace {

// The zones stand in a row 40 units apart at x -60, away from the tracks, which begin at x 0.
// kOpen holds no trigger, so going there means leaving a zone.
constexpr plat::Vec3 kCheckA{-60.0f, 1.0f, 20.0f};
constexpr plat::Vec3 kCheckB{-60.0f, 1.0f, 60.0f};
constexpr plat::Vec3 kStop{-60.0f, 1.0f, 100.0f};
constexpr plat::Vec3 kBrake{-60.0f, 1.0f, 140.0f};
constexpr plat::Vec3 kWater{-60.0f, 1.0f, 180.0f};
constexpr plat::Vec3 kOpen{-60.0f, 1.0f, 220.0f};

class TrackTriggersTest : public RaceTest {
 protected:
  TrackTriggersTest() {
    // Must be set before openRace, since building the scene is what calls it.
    extra = [this](plat::Runtime&) {
      checkA = &addTrigger<racecheckpoints>("checkA", kCheckA).gameObject();
      checkB = &addTrigger<racecheckpoints>("checkB", kCheckB).gameObject();
      // The yaw of 90 points the heading along +x; the pitch of 20 and roll of -15 are there to be
      // dropped.
      checkB->transform().setRotation(plat::eulerDegrees(20.0f, 90.0f, -15.0f));
      addTrigger<racingcarstoptrigger>("stop", kStop);
      addTrigger<AIBrakeZone>("brake", kBrake);
      addTrigger<racewaterscreentrigger>("water", kWater);
    };
    openRace(0);
    startRace();
  }
  float alpha(const plat::Ref<plat::GameObject>& overlay) {
    return overlay->getBehaviour<plat::Image>()->color.a;
  }
  bool spraysShown() {
    const auto& sprays = rm->player->getBehaviour<muidparticles>()->waterParticles;
    // Looks at the first four sprays and needs the list to hold at least that many.
    return std::all_of(sprays.begin(), sprays.begin() + 4,
                       [](const auto& spray) { return spray->activeSelf(); });
  }
  std::vector<std::string> infoSince(std::size_t mark) {
    std::vector<std::string> lines;
    // Keeps the two trigger messages and skips whatever else was logged since the mark.
    for (const auto& line : plat::Log::linesSince(mark))
      if (line.text == "enter" || line.text == "exit") lines.push_back(line.text);
    return lines;
  }

  plat::Ref<plat::GameObject> checkA, checkB;
};

TEST_F(TrackTriggersTest, RespawnGoesToTheStartThenToEachCheckpointPassedUpright) {
  // Copied, because passing a checkpoint moves startPoint.
  const plat::Vec3 start = rm->startPoint->transform().position();
  moveTo(rm->player, kOpen);
  rm->RacerespawnBtnFunc();
  EXPECT_LT(glm::distance(rm->player->transform().position(), start), 0.01f);
  EXPECT_EQ(sent("racemode_respawncar_0"), 1);

  moveTo(rm->AI, kCheckA);
  EXPECT_TRUE(checkA->activeSelf()) << "the opponent passes checkpoints by";
  moveTo(rm->player, kCheckA);
  EXPECT_FALSE(checkA->activeSelf());
  moveTo(rm->player, kCheckB);
  EXPECT_FALSE(checkB->activeSelf());
  const plat::Transform& point = rm->startPoint->transform();
  const plat::Vec3 aboveB = kCheckB + plat::kUp;  // a start point's height above the gate
  EXPECT_LT(glm::distance(point.position(), aboveB), 0.01f);
  const plat::Vec3 forward = point.rotation() * plat::kForward;
  const plat::Vec3 up = point.rotation() * plat::kUp;
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "the checkpoint's heading is kept";
  EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "pitch and roll are dropped";
  // Were A still active, this would bring the start point back from B.
  moveTo(rm->player, kCheckA);
  EXPECT_LT(glm::distance(point.position(), aboveB), 0.01f) << "a passed checkpoint is gone";
  moveTo(rm->player, kOpen);
  rm->RacerespawnBtnFunc();
  EXPECT_LT(glm::distance(rm->player->transform().position(), aboveB), 0.01f);
}

TEST_F(TrackTriggersTest, TheStopTriggerFreezesBothCars) {
  moveTo(rm->player, kStop);
  // Set 1.5 units aside so that the two cars don't share one spot.
  moveTo(rm->AI, kStop + plat::Vec3(1.5f, 0.0f, 0.0f));
  EXPECT_TRUE(body(rm->player).isKinematic());
  EXPECT_TRUE(body(rm->AI).isKinematic());
}

TEST_F(TrackTriggersTest, TheBrakeZoneDragsOnlyTheOpponentWhileInside) {
  const std::size_t mark = plat::Log::count();
  // A starting value unlike both expected ones shows that leaving sets 0.01 and does not restore
  // the old drag.
  body(rm->AI).drag = 3.0f;
  moveTo(rm->AI, kBrake);
  EXPECT_FLOAT_EQ(body(rm->AI).drag, 0.65f);
  moveTo(rm->AI, kOpen);
  EXPECT_FLOAT_EQ(body(rm->AI).drag, 0.01f);
  body(rm->player).drag = 0.3f;
  moveTo(rm->player, kBrake);
  moveTo(rm->player, kOpen);
  EXPECT_FLOAT_EQ(body(rm->player).drag, 0.3f);
  EXPECT_EQ(infoSince(mark), (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(TrackTriggersTest, WaterShowsSpraysAndOverlaysWithoutDragAndHoldsWhilePaused) {
  body(rm->player).drag = 0.2f;
  moveTo(rm->player, kWater);
  EXPECT_TRUE(spraysShown());
  EXPECT_TRUE(rm->waterpanel1->activeSelf());
  EXPECT_FALSE(rm->waterPanel2->activeSelf());
  rm->pauseBtnFunc();
  // Longer than the 1.45 s the fade gets below, so a fade that ignored the pause would have shown
  // the second panel.
  seconds(3.0);
  EXPECT_FALSE(rm->waterPanel2->activeSelf()) << "the fade holds while paused";
  rm->resumebackBtnfunc();
  seconds(1.45);
  EXPECT_FLOAT_EQ(alpha(rm->waterpanel1), 1.0f);
  EXPECT_FLOAT_EQ(alpha(rm->waterPanel2), 1.0f);
  EXPECT_FLOAT_EQ(body(rm->player).drag, 0.2f);
  moveTo(rm->player, kOpen);
  EXPECT_FALSE(spraysShown());
  // The sprays are already gone on leaving, while the overlays get 0.85 s to fade out.
  seconds(0.85);
  EXPECT_FALSE(rm->waterpanel1->activeSelf());
  EXPECT_FALSE(rm->waterPanel2->activeSelf());
}

}  // namespace
}  // namespace race_test
