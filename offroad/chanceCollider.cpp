/*
 * The player's entry shows the panel and starts a timed sequence that hides it and respawns the
 * vehicle.
 */
#include "offroad/chanceCollider.h"

#include "offroad/levelsGameManager.h"

void chanceCollider::onTriggerEnter(plat::GameObject& other) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!other.compareTag("Player") || !lg) return;
  if (lg->chancepanel) lg->chancepanel->setActive(true);
  startSequence(chance());
}

plat::Sequence chanceCollider::chance() {
  co_await plat::seconds(1.5);
  // Looked up again, since the controller may have gone during the wait.
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!lg) co_return;
  if (lg->chancepanel) lg->chancepanel->setActive(false);
  lg->respawnFunc();
}
