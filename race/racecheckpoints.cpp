#include "race/racecheckpoints.h"

#include "offroad/play_flow.h"
#include "race/racinggamemanager.h"

void racecheckpoints::onTriggerEnter(plat::GameObject& other) {
  racinggamemanager* rm = racinggamemanager::instance.get();
  if (!other.compareTag("Player") || !rm || !rm->startPoint) return;
  offroad::moveRespawnTo(*rm->startPoint, gameObject());
  gameObject().setActive(false);
}
