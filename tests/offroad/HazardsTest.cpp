/*
 * Moves a vehicle in and out of mud, water and rockfall triggers and checks the drag, the
 * particles, the overlays and the warnings over simulated time. The fixture hands its hazards to
 * the shared off-road scene through the extra hook, so they come into being when openLevel builds
 * the scene. Tests then place the vehicle, or a plain body standing in for something else, inside
 * a trigger and step frames. Effects run on timers, so most checks sit just before or just after a
 * moment of change.
 */
#include "OffroadFixture.h"
#include "offroad/fallingStones.h"
#include "offroad/mudscreen.h"
#include "offroad/waterscreen.h"

namespace offroad_test {
namespace {

class HazardsTest : public OffroadTest {
 protected:
  HazardsTest() {
    // Must be set before openLevel, which runs it as the last step of building; rocks and trees
    // stay empty until then.
    extra = [this](plat::Runtime& r) {
      addTrigger<mudscreen>("mud", kMudAt);
      addTrigger<waterscreen>("water", kWaterAt);
      rocks = &addTrigger<fallingStones>("rockfall", kRocksAt);
      rocks->fallingStone = r.createObject("stones");
      rocks->fallingStone->setActive(false);
      rocks->camra = r.createObject("camra");
      rocks->camra->setActive(false);
      // The rockfall is given its stones and camera but not these trees. Automatic play is off, so
      // a tween seen playing was started by the hazard.
      for (const char* name : {"fallingtree1", "fallingtree2"}) {
        plat::GameObject& tree = *r.createObject(name);
        tree.addBehaviour<plat::Tween>().autoPlay = false;
        trees.push_back(&tree);
      }
    };
  }
  float alpha(const plat::Ref<plat::GameObject>& overlay) {
    return overlay->getBehaviour<plat::Image>()->color.a;
  }
  const muidparticles& effects() { return *lg->player->getBehaviour<muidparticles>(); }

  // The places lie 40 units apart and the trigger boxes reach 3 units each way, so a vehicle is
  // never in two hazards at once. At x -60 they are also clear of the level routes, which start at
  // x 0.
  static constexpr plat::Vec3 kMudAt{-60.0f, 1.0f, -20.0f};
  static constexpr plat::Vec3 kWaterAt{-60.0f, 1.0f, -60.0f};
  static constexpr plat::Vec3 kRocksAt{-60.0f, 1.0f, -100.0f};
  static constexpr plat::Vec3 kOpen{-60.0f, 1.0f, -140.0f};
  fallingStones* rocks = nullptr;
  std::vector<plat::Ref<plat::GameObject>> trees;
};

TEST_F(HazardsTest, MudDragsSpraysAndFadesItsOverlaysInStepsAndOut) {
  openLevel(0);
  // Differs from both expected values, which shows that leaving the mud sets 0.01 instead of
  // restoring the earlier drag.
  body().drag = 0.3f;
  moveVehicleTo(kMudAt);
  EXPECT_FLOAT_EQ(body().drag, 1.5f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(effects().mudParticles[i]->isPlaying());
  EXPECT_TRUE(lg->mudPanelUP->activeSelf());
  EXPECT_FALSE(lg->mudPanelDOWN->activeSelf());
  // Half a second in, the upper overlay is at half strength and the lower one has just joined it;
  // after another second both are opaque.
  seconds(0.5);
  EXPECT_FLOAT_EQ(alpha(lg->mudPanelUP), 0.5f);
  EXPECT_TRUE(lg->mudPanelDOWN->activeSelf());
  seconds(1.0);
  EXPECT_FLOAT_EQ(alpha(lg->mudPanelUP), 1.0f);
  EXPECT_FLOAT_EQ(alpha(lg->mudPanelDOWN), 1.0f);
  moveVehicleTo(kOpen);
  EXPECT_FLOAT_EQ(body().drag, 0.01f);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(effects().mudParticles[i]->isPlaying());
  seconds(0.5);
  EXPECT_TRUE(lg->mudPanelUP->activeSelf());
  // Still visible but already fading; 0.4 s later both overlays must be switched off.
  EXPECT_LT(alpha(lg->mudPanelUP), 0.76f);
  seconds(0.4);
  EXPECT_FALSE(lg->mudPanelUP->activeSelf());
  EXPECT_FALSE(lg->mudPanelDOWN->activeSelf());
}

TEST_F(HazardsTest, LeavingWaterAtOnceStillEndsWithBothOverlaysGone) {
  openLevel(0);
  moveVehicleTo(kWaterAt);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(effects().waterParticles[i]->activeSelf());
  EXPECT_FLOAT_EQ(body().drag, 1.5f);
  moveVehicleTo(kOpen);  // about 0.1 s after entering
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(effects().waterParticles[i]->activeSelf());
  // The vehicle left while the fade-in was still under way. The wait is long enough for a leftover
  // fade-in step to switch an overlay back on, which would fail here.
  seconds(2.0);
  EXPECT_FALSE(lg->waterPanelUP->activeSelf());
  EXPECT_FALSE(lg->waterPanelDOWN->activeSelf());
  EXPECT_FALSE(lg->mudPanelUP->activeSelf());
}

TEST_F(HazardsTest, RockfallHoldsThePlayerEightSecondsOnceAndIgnoresOthers) {
  openLevel(4);
  plat::GameObject& stranger = *runtime.createObject("stranger");
  // Trigger detection needs a collider and a body; making the body kinematic keeps it from falling
  // out of the box.
  stranger.addBehaviour<plat::Collider>(plat::BoxShape{plat::Vec3{0.5f}});
  stranger.addBehaviour<plat::RigidBody>().setKinematic(true);
  stranger.transform().setPosition(kRocksAt);
  frames(3);
  EXPECT_FALSE(lg->warningText->activeSelf());
  // Clears the box for the vehicle's own entry, and stays 10 units beside the open place so that
  // the two do not collide there later.
  stranger.transform().setPosition(kOpen + plat::Vec3{10.0f, 0.0f, 0.0f});

  moveVehicleTo(kRocksAt);
  EXPECT_TRUE(lg->warningText->activeSelf());
  EXPECT_TRUE(body().isKinematic());
  // Compared again after 7.8 s to prove that the vehicle did not drift while held.
  const plat::Vec3 held = lg->player->transform().position();
  seconds(1.1);
  EXPECT_TRUE(rocks->fallingStone->activeSelf() && rocks->camra->activeSelf());
  seconds(2.0);
  EXPECT_FALSE(lg->warningText->activeSelf());
  seconds(4.7);
  EXPECT_TRUE(body().isKinematic());
  EXPECT_EQ(lg->player->transform().position(), held);
  // The waits now total 8.1 s, just past the eight-second hold.
  seconds(0.3);
  EXPECT_FALSE(body().isKinematic());
  EXPECT_FALSE(rocks->fallingStone->activeSelf() || rocks->camra->activeSelf());

  // The vehicle has to leave before it can enter again, and this second entry must neither hold it
  // nor warn.
  moveVehicleTo(kOpen);
  moveVehicleTo(kRocksAt);
  EXPECT_FALSE(body().isKinematic()) << "the rockfall runs once";
  EXPECT_FALSE(lg->warningText->activeSelf());
}

TEST_F(HazardsTest, OnLevelEightAnyEntryToppleTheTreesAndNoRockfallRuns) {
  // On this level the same trigger topples trees instead, and the stranger that was ignored on
  // level 4 is enough to set it off.
  openLevel(8);
  plat::GameObject& stranger = *runtime.createObject("stranger");
  stranger.addBehaviour<plat::Collider>(plat::BoxShape{plat::Vec3{0.5f}});
  stranger.addBehaviour<plat::RigidBody>().setKinematic(true);
  stranger.transform().setPosition(kRocksAt);
  frames(3);
  EXPECT_TRUE(lg->treewarningText->activeSelf());
  seconds(0.6);
  EXPECT_TRUE(trees[0]->getBehaviour<plat::Tween>()->isPlaying());
  EXPECT_TRUE(trees[1]->getBehaviour<plat::Tween>()->isPlaying());
  // The warning is gone by 1.6 s, so when it is seen again below it must come from the vehicle's
  // entry.
  seconds(1.0);
  EXPECT_FALSE(lg->treewarningText->activeSelf());
  stranger.transform().setPosition(kOpen + plat::Vec3{10.0f, 0.0f, 0.0f});
  moveVehicleTo(kRocksAt);
  EXPECT_FALSE(body().isKinematic());
  EXPECT_FALSE(lg->warningText->activeSelf());
  EXPECT_TRUE(lg->treewarningText->activeSelf()) << "the vehicle starts the tree fall again";
  seconds(3.6);
  EXPECT_FALSE(trees[0]->activeSelf() || trees[1]->activeSelf());
}

}  // namespace
}  // namespace offroad_test
