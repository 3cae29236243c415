/*
 * On enabling, label i shows the decoded finish of record i for the chosen mode, or blank when
 * nothing decodes.
 */
#include "menu/LevelBestTimes.h"

#include "platform/store/prefs.h"
#include "play/BestRun.h"

void LevelBestTimes::onEnable() {
  for (std::size_t i = 0; i < bestTimeLabels.size(); ++i) {
    if (!bestTimeLabels[i]) continue;
    const auto ms = bestrun::decodeFinishMs(
        plat::Prefs::getString(bestrun::bestRunKey(mode, static_cast<int>(i))));
    bestTimeLabels[i]->text = ms ? bestrun::clockLabel(*ms) : "";
  }
}
