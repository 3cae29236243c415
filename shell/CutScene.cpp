/*
 * Finds the timeline player beside it on awake, then on start subscribes one relay to each of its
 * three signals.
 */
#include "shell/CutScene.h"

#include "platform/core/field_refs.h"
#include "platform/core/log.h"

void CutScene::awake() {
  // Replaces any director set earlier, so the player must be on this same object.
  director = gameObject().getBehaviour<plat::TimelinePlayer>();
}

void CutScene::start() {
  if (!director) {
    plat::Log::warning("CutScene on " + gameObject().name() + " has no timeline player");
    return;
  }
  director->played.add(*this, &CutScene::relayPlayed);
  director->paused.add(*this, &CutScene::relayPaused);
  director->stopped.add(*this, &CutScene::relayStopped);
}

void CutScene::registerFields() {
  using self = CutScene;
  plat::FieldRefs::addObjects<self>("director", &self::director);
}
