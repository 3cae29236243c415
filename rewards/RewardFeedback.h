// What a reward gave, said on screen: whenever the coin balance grows, "+N" rises from the
// middle of the screen to the coin counter and fades there; a rewarded ad closed before its
// end shows that nothing was earned. Drawing only, on real time, so it runs while the game is
// paused and moves no timing, key or event of the game's.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

class RewardFeedback : public plat::Behaviour {
 public:
  static constexpr double kFlightSeconds = 1.0;
  static constexpr double kNoticeSeconds = 2.5;

  // Scene data.
  plat::Ref<plat::Text> gainText;           // on a whole-window parent, hidden between gains
  plat::Ref<plat::GameObject> coinCounter;  // where a gain flies to
  plat::Ref<plat::GameObject> nothingEarnedNotice;  // hidden until a rewarded ad is closed early

  void rewardSkipped();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void fly(double now);

  int balance_ = 0;
  double gainAtS_ = -1.0e9;
  double skippedAtS_ = -1.0e9;
};
