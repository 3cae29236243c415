/*
 * Turns the player's crossing of the trigger boundary into two effects: setMudOn changes the
 * vehicle directly, while a fade of the level controller's mud panels runs on as a sequence.
 */
#include "offroad/mudscreen.h"

#include "offroad/levelsGameManager.h"
#include "offroad/overlay_fades.h"
#include "offroad/terrain_patch.h"

void mudscreen::onTriggerEnter(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  startSequence(mudactive());
  offroad::setMudOn(other, true);
}

void mudscreen::onTriggerExit(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  startSequence(mudInActive());
  offroad::setMudOn(other, false);
}

plat::Sequence mudscreen::mudactive() {
  // Without a level controller the sequence ends with no fade.
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (lg) co_await offroad::overlayFadeIn(lg->mudPanelUP, lg->mudPanelDOWN);
}

plat::Sequence mudscreen::mudInActive() {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (lg) co_await offroad::overlayFadeOut(lg->mudPanelUP, lg->mudPanelDOWN);
}
