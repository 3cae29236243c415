/*
 * Looks up the table reward for the stored level that the current mode plays, doubles it and
 * writes it to the label; the amount is only shown here, and no balance is changed.
 */
#include "offroad/RewardOnLevelWin.h"

#include <string>

#include "platform/core/field_refs.h"
#include "platform/store/prefs.h"
#include "play/LevelRewardAmount.h"
#include "shell/ProgressKeys.h"

void RewardOnLevelWin::onEnable() {
  const bool offroad = plat::Prefs::getInt(ProgressKeys::mode) == 0;
  activeLevel = plat::Prefs::getInt(offroad ? ProgressKeys::levelnumber : ProgressKeys::racelevel);
  cash = LevelRewardAmount::forLevel(activeLevel) * 2;
  if (LevelRewardText) LevelRewardText->text = std::to_string(cash);
}

void RewardOnLevelWin::registerFields() {
  using self = RewardOnLevelWin;
  plat::FieldRefs::addObjects<self>("LevelRewardText", &self::LevelRewardText);
}
