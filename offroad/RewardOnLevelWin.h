// The win reward label: each time it is shown it writes twice the table
// reward of the level (off-road mode) or race (any other mode) being played.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

class RewardOnLevelWin : public plat::Behaviour {
 public:
  plat::Ref<plat::Text> LevelRewardText;

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void onEnable() override;

 private:
  int activeLevel = 0;
  int cash = 0;
};
