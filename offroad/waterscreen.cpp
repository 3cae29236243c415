/*
 * Answers the player's entry to and exit from a water trigger, ignoring other objects by tag.
 * setWaterOn changes the vehicle directly, while the fade runs as a sequence on panels borrowed
 * from levelsGameManager and ends at once when no manager exists.
 */
#include "offroad/waterscreen.h"

#include "offroad/levelsGameManager.h"
#include "offroad/terrain_patch.h"
#include "play/overlay_fades.h"

void waterscreen::onTriggerEnter(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  startSequence(wateractive());
  offroad::setWaterOn(other, true);
}

void waterscreen::onTriggerExit(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  startSequence(waterInActive());
  offroad::setWaterOn(other, false);
}

plat::Sequence waterscreen::wateractive() {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (lg) co_await playflow::overlayFadeIn(lg->waterPanelUP, lg->waterPanelDOWN);
}

plat::Sequence waterscreen::waterInActive() {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (lg) co_await playflow::overlayFadeOut(lg->waterPanelUP, lg->waterPanelDOWN);
}
