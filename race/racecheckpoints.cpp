#include "race/racecheckpoints.h"

#include "offroad/play_flow.h"
#include "play/BestRunRecorder.h"
#include "race/racinggamemanager.h"

void racecheckpoints::onTriggerEnter(plat::GameObject& other) {
  racinggamemanager* rm = racinggamemanager::instance.get();
  if (!other.compareTag("Player") || !rm || !rm->startPoint) return;
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get()) recorder->checkpointPassed();
  offroad::moveRespawnTo(*rm->startPoint, gameObject());
  gameObject().setActive(false);
}
