/*
 * Latches the race result on the first tagged car to enter, then hands it to the race manager's
 * win or loss method. Either outcome sets both flags, which shuts both branches for later entries.
 * The manager's isfinish is raised before its end method runs, because those methods do not set it
 * themselves.
 */
#include "race/racingfinishtrigger.h"

#include "platform/core/field_refs.h"
#include "play/BestRunRecorder.h"
#include "race/racinggamemanager.h"

void racingfinishtrigger::onTriggerEnter(plat::GameObject& other) {
  racinggamemanager* rm = racinggamemanager::instance.get();
  if (other.compareTag("Player") && !once) {
    once = AIOnce = true;
    // The recorded run ends here, ahead of the win sequence and its waits.
    if (BestRunRecorder* recorder = BestRunRecorder::instance.get()) recorder->finishRun();
    if (rm) {
      rm->isfinish = true;
      if (rm->canvas) rm->canvas->setActive(false);
    }
    if (finishfires && position)
      finishfires->transform().setPosition(position->transform().position());
    if (rotatecam) rotatecam->setActive(true);
    if (rm) rm->levelFinishPanelFunc();
  }
  if (other.compareTag("AI") && !AIOnce) {
    once = AIOnce = true;
    if (rm) {
      rm->isfinish = true;
      rm->levelfailedFunc();
    }
  }
}

void racingfinishtrigger::registerFields() {
  using self = racingfinishtrigger;
  plat::FieldRefs::addObjects<self>("position", &self::position, "finishfires", &self::finishfires,
                                    "rotatecam", &self::rotatecam, "rccCam", &self::rccCam);
}
