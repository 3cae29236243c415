// The win reward of each off-road level and race, by 0-based number: 500 × (N + 1).
#pragma once

#include <array>

class LevelRewardAmount {
 public:
  static constexpr std::array<int, 10> RewardOnWin = {500,  1000, 1500, 2000, 2500,
                                                      3000, 3500, 4000, 4500, 5000};

  // RewardOnWin[n]; a number outside the table logs an error and reads entry 0.
  static int forLevel(int n);
};
