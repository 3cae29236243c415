/*
 * Handles the player's entry in one pass through the shared level controller, storing the coins
 * before the labels are refreshed from the store.
 */
#include "offroad/checkpointsManger.h"

#include <cmath>

#include "offroad/levelsGameManager.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

namespace {

constexpr int kGateCoins = 100;

// The rotation about the vertical axis only: the heading of the gate's forward axis.
plat::Quat yawOnly(plat::Quat rotation) {
  const plat::Vec3 forward = rotation * plat::kForward;
  // Leaves out pitch and roll, so a tilted gate still gives an upright respawn; a forward axis of
  // (1, 0, 0) gives 90 degrees.
  return glm::angleAxis(std::atan2(forward.x, forward.z), plat::kUp);
}

}  // namespace

void checkpointsManger::onTriggerEnter(plat::GameObject& other) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!other.compareTag("Player") || !lg) return;
  if (lg->coinSound) lg->coinSound->play();
  checkcoins = plat::Prefs::getInt(ProgressKeys::coins);
  plat::Prefs::setInt(ProgressKeys::coins, checkcoins + kGateCoins);
  lg->coinsUpdateFuncinlevelscene();
  // Must choose as levelsGameManager::respawnPoint does, or the respawn would use the point that
  // was not moved.
  plat::GameObject* point = lg->activeLevel > 7 ? lg->startPoint2.get() : lg->startPoint1.get();
  if (point)
    point->transform().setPositionAndRotation(transform().position(),
                                              yawOnly(transform().rotation()));
  lg->directionCount += 1;
  gameObject().setActive(false);
}
