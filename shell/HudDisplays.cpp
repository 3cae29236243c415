/*
 * Reads the stored choice on start and applies it to the switch and displays; later changes are
 * stored, then applied.
 */
#include "shell/HudDisplays.h"

#include "platform/core/game_object.h"
#include "platform/core/operations.h"
#include "platform/store/prefs.h"

void HudDisplays::start() {
  // Any stored value except 1 counts as shown.
  const bool shown = plat::Prefs::getInt(hiddenKey) != 1;
  // Setting it silently avoids calling showDisplays, which would write the setting back.
  if (toggle) toggle->setIsOnWithoutNotify(shown);
  apply(shown);
}

void HudDisplays::showDisplays(bool shown) {
  plat::Prefs::setInt(hiddenKey, shown ? 0 : 1);
  apply(shown);
}

void HudDisplays::apply(bool shown) {
  for (const auto& display : displays)
    if (display) display->setActive(shown);
}

void HudDisplays::registerOperations() {
  plat::Operations::add<HudDisplays>("showDisplays", &HudDisplays::showDisplays);
}
