/*
 * Handles the player passing a gate: it reports the checkpoint, moves the respawn point, then
 * switches the gate off so it counts once.
 */
#include "race/racecheckpoints.h"

#include "play/BestRunRecorder.h"
#include "play/play_flow.h"
#include "race/racinggamemanager.h"

void racecheckpoints::onTriggerEnter(plat::GameObject& other) {
  racinggamemanager* rm = racinggamemanager::instance.get();
  if (!other.compareTag("Player") || !rm || !rm->startPoint) return;
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get()) recorder->checkpointPassed();
  playflow::moveRespawnTo(*rm->startPoint, gameObject());
  gameObject().setActive(false);
}
