/*
 * Pays for the coin when the player touches it; the effect is spawned at the coin's own place, and
 * the level controller is called once the balance has changed.
 */
#include "offroad/coinspicker.h"

#include "offroad/levelsGameManager.h"
#include "shell/CoinBalance.h"

void coinspicker::onTriggerEnter(plat::GameObject& other) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!other.compareTag("Player") || !lg) return;
  if (coinVfx)
    gameObject().runtime().instantiate(coinVfx, transform().position(), transform().rotation());
  if (lg->coinSound) lg->coinSound->play();
  gameObject().setActive(false);
  checkcoins = CoinBalance::add(1);
  lg->coinsUpdateFuncinlevelscene();
}
