// The words a reward says on a scene's canvas (rewards/RewardFeedback.h): the "+N" that flies
// to the coin counter, and the notice that a rewarded ad closed early earned nothing.
#pragma once

#include "platform/core/game_object.h"

namespace reward_feedback {

void add(plat::GameObject& canvas, plat::GameObject& coinCounter);

}  // namespace reward_feedback
