// The rewarded-ad wait dialog of every scene that offers rewards: a titled
// box with the seconds counter, the no-video line (hidden until a load
// fails) and the close cross, the whole dialog hidden until it is asked for.
// Each scene gives its own look.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

class RewardAdWait;

namespace reward_wait {

struct Look {
  const char* title;
  plat::Vec2 size;
  plat::Vec2 counterSize;
  float counterFontSize;
  plat::Color counterColor;
  plat::Vec2 noVideoSize;
  const char* noVideoText;
  float noVideoFontSize;
  plat::Color noVideoColor{1.0f, 1.0f, 1.0f, 1.0f};
};

RewardAdWait& build(plat::GameObject& canvas, const char* name, const Look& look);

}  // namespace reward_wait
