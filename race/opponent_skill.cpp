/*
 * Scales the target and corner speeds linearly with the opponent number, while the other settings
 * stay fixed.
 */
#include "race/opponent_skill.h"

#include <algorithm>

namespace race {

plat::ComputerDriverSettings opponentDriving(int opponent) {
  // Opponent 3 gives 0.5, so 65 km/h and 29 in corners; numbers outside 0 to 6 are clamped.
  const float skill = static_cast<float>(std::clamp(opponent, 0, 6)) / 6.0f;
  return plat::ComputerDriverSettings{.targetSpeedKmh = 58.0f + 14.0f * skill,
                                      .cornerSpeedKmh = 26.0f + 6.0f * skill,
                                      .waypointRadiusM = 7.0f,
                                      .cornerLookaheadM = 30.0f,
                                      .closedLoop = false};
}

}  // namespace race
