/*
 * Looks up a win reward, checking the range first: 9 gives 5000, while -1 or 10 gives 500.
 */
#include "play/LevelRewardAmount.h"

#include <string>

#include "platform/core/log.h"

int LevelRewardAmount::forLevel(int n) {
  if (n < 0 || n >= static_cast<int>(RewardOnWin.size())) {
    plat::Log::error("LevelRewardAmount: no reward for level " + std::to_string(n) +
                     ", using level 0's");
    return RewardOnWin[0];
  }
  return RewardOnWin[static_cast<std::size_t>(n)];
}
