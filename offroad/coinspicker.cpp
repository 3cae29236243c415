/*
 * Pays into the store on the player's entry, then has the level controller rewrite its labels.
 */
#include "offroad/coinspicker.h"

#include "offroad/levelsGameManager.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

void coinspicker::onTriggerEnter(plat::GameObject& other) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!other.compareTag("Player") || !lg) return;
  if (coinVfx)
    gameObject().runtime().instantiate(coinVfx, transform().position(), transform().rotation());
  if (lg->coinSound) lg->coinSound->play();
  // An inactive coin cannot be entered again, so it pays once.
  gameObject().setActive(false);
  checkcoins = plat::Prefs::getInt(ProgressKeys::coins);
  plat::Prefs::setInt(ProgressKeys::coins, checkcoins + 1);
  // Comes after the write because the labels are read from the store.
  lg->coinsUpdateFuncinlevelscene();
}
