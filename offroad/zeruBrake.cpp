/*
 * Brakes the player's vehicle at a trigger and then hands the screen from the cut-scene to the
 * garage menu. The trigger starts a timed wait, and both that wait and the skip operation finish
 * in skipBtnFunc.
 */
#include "offroad/zeruBrake.h"

#include "menu/Gamemanager.h"
#include "platform/core/field_refs.h"
#include "platform/core/operations.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/computer_driver.h"

void zeruBrake::onTriggerEnter(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  setActive(cude, true);
  setActive(cam, false);
  if (auto* body = other.getBehaviour<plat::RigidBody>()) body->drag = brakeDrag;
  // With the driver still on, it would go on driving against the raised drag.
  if (auto* driver = other.getBehaviour<plat::ComputerDriver>()) driver->setEnabled(false);
  startSequence(end());
}

plat::Sequence zeruBrake::end() {
  co_await plat::seconds(endDelaySeconds);
  skipBtnFunc();
}

// Sets fixed states rather than flipping them, so a second call, from the wait after a skip, asks
// for the same result. Without a Gamemanager only the cut-scene and the main camera are switched.
void zeruBrake::skipBtnFunc() {
  setActive(cutscene, false);
  if (Gamemanager* menu = Gamemanager::instance.get()) {
    setActive(menu->skipBtn, false);
    setActive(menu->garageOrbitcam, true);
    setActive(menu->garagePanel, true);
  }
  setActive(mainCam, true);
}

void zeruBrake::registerOperations() {
  plat::Operations::add<zeruBrake>("skipBtnFunc", &zeruBrake::skipBtnFunc);
  using zb = zeruBrake;
  plat::FieldRefs::addObjects<zb>("cutscene", &zb::cutscene, "cam", &zb::cam, "cude", &zb::cude,
                                  "mainCam", &zb::mainCam);
}
