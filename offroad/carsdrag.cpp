/*
 * Finds the body that the stored mode selects, afresh on each press and release, and changes its
 * drag. In off-road four-wheel drive the handlers also tell the level controller, whose own update
 * applies the push frame by frame. No pedal state is kept here.
 */
#include "offroad/carsdrag.h"

#include "offroad/levelsGameManager.h"
#include "platform/core/operations.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

namespace {

constexpr float kRollingDrag = 0.01f;
constexpr float kReleaseDragStep = 0.4f;
constexpr int kReleaseDragSteps = 5;

plat::RigidBody* bodyOf(plat::GameObject* vehicle) {
  return vehicle ? vehicle->getBehaviour<plat::RigidBody>() : nullptr;
}

levelsGameManager* offroadController() {
  return levelsGameManager::instance.get();
}

// The vehicle the pedals act on in the stored mode; nullptr in any other mode.
plat::RigidBody* pedalBody(const carsdrag& pedals, int mode) {
  if (mode == 0) {
    levelsGameManager* lg = offroadController();
    return lg ? bodyOf(lg->player.get()) : nullptr;
  }
  if (mode == 1 && pedals.racePlayer) return bodyOf(pedals.racePlayer());
  return nullptr;
}

}  // namespace

void carsdrag::ondown(int d) {
  const int mode = plat::Prefs::getInt(ProgressKeys::mode);
  plat::RigidBody* body = pedalBody(*this, mode);
  if (body) body->drag = kRollingDrag;
  levelsGameManager* lg = offroadController();
  if (mode == 0 && lg && lg->fbyfBool) {
    lg->AddForceBtnFunc(true);
    // The controller multiplies its push by this number, so 1 pushes forward and -1 backward.
    lg->direction = d;
  }
}

void carsdrag::onup() {
  const int mode = plat::Prefs::getInt(ProgressKeys::mode);
  if (plat::RigidBody* body = pedalBody(*this, mode))
    for (int i = 0; i < kReleaseDragSteps; ++i) body->drag += kReleaseDragStep;
  levelsGameManager* lg = offroadController();
  if (mode == 0 && lg && lg->fbyfBool) lg->AddForceBtnFunc(false);
}

void carsdrag::registerOperations() {
  plat::Operations::add("ondown", &carsdrag::ondown);
  plat::Operations::add("onup", &carsdrag::onup);
}
