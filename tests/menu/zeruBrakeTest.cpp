/*
 * Delivers trigger events to the cut-scene's brake behaviour and checks the braking, the timed
 * change to the garage and the skip button. The fixture plays the menu up to the first off-road
 * level, then adds a vehicle that each test tags and sends in.
 */
#include "offroad/zeruBrake.h"

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/computer_driver.h"
#include "tests/menu/menu_rig.h"

namespace {

// The cut-scene as the menu's first off-road choice starts it.
class zeruBrakeTest : public MenuRig {
 protected:
  zeruBrakeTest() {
    openMenu();
    // The cut-scene object is built hidden, so the fields can be filled before the level choice
    // below turns it on.
    brake = &gm->zeruCutScene->addBehaviour<zeruBrake>();
    brake->cutscene = gm->zeruCutScene;
    brake->cam = make("cutsceneCam");
    brake->cude = make("cude", nullptr, false);
    brake->mainCam = gm->maincam;
    gm->offroadModeBtnFunc();
    gm->levelselectionfunc("1");
    vehicle = make("hero");
    body = &vehicle->addBehaviour<plat::RigidBody>();
    driver = &vehicle->addBehaviour<plat::ComputerDriver>();
    frames(1);
  }
  // Calls the trigger directly, so no physics world or movement is needed.
  void arrive(const char* tag) {
    vehicle->setTag(tag);
    brake->gameObject().sendTriggerEnter(*vehicle);
  }
  bool inGarage() const {
    return !gm->zeruCutScene->activeSelf() && !gm->skipBtn->activeSelf() &&
           gm->garageOrbitcam->activeSelf() && gm->garagePanel->activeSelf() &&
           gm->maincam->activeSelf();
  }

  zeruBrake* brake = nullptr;
  plat::Ref<plat::GameObject> vehicle;
  plat::RigidBody* body = nullptr;
  plat::ComputerDriver* driver = nullptr;
};

TEST_F(zeruBrakeTest, TheHeroVehicleIsBrakedAndSevenSecondsLaterTheGarageOpens) {
  ASSERT_TRUE(gm->zeruCutScene->activeSelf());
  arrive("Player");
  EXPECT_TRUE(brake->cude->activeSelf());
  EXPECT_FALSE(brake->cam->activeSelf());
  EXPECT_FLOAT_EQ(body->drag, 2.0f);
  EXPECT_FALSE(driver->enabled());
  // The two waits add up to 7.1 s and so bracket the seven-second delay.
  seconds(6.9);
  EXPECT_TRUE(gm->zeruCutScene->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(inGarage());
}

TEST_F(zeruBrakeTest, SkipEndsAtOnceAndTheWaitNeverEndsItAgain) {
  arrive("Player");
  brake->skipBtnFunc();
  EXPECT_TRUE(inGarage());
  // Closed by hand so that a wait still running from the arrival would betray itself by opening it
  // again within the eight seconds.
  gm->garagePanel->setActive(false);
  seconds(8.0);
  EXPECT_FALSE(gm->garagePanel->activeSelf());
}

TEST_F(zeruBrakeTest, AnythingButThePlayersVehicleIsIgnored) {
  arrive("Untagged");
  EXPECT_FALSE(brake->cude->activeSelf());
  EXPECT_TRUE(driver->enabled());
  seconds(8.0);
  EXPECT_TRUE(gm->zeruCutScene->activeSelf());
}

}  // namespace
