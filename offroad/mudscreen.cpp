/*
 * Turns the player's passage through a mud trigger into a change on the vehicle, made at once by
 * setMudOn, and a fade run as a sequence. The panels belong to the shared levelsGameManager;
 * without one the fade is skipped but the vehicle still changes.
 */
#include "offroad/mudscreen.h"

#include "offroad/levelsGameManager.h"
#include "offroad/terrain_patch.h"
#include "play/overlay_fades.h"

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
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (lg) co_await playflow::overlayFadeIn(lg->mudPanelUP, lg->mudPanelDOWN);
}

plat::Sequence mudscreen::mudInActive() {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (lg) co_await playflow::overlayFadeOut(lg->mudPanelUP, lg->mudPanelDOWN);
}
